# Thin wrapper around CMake. `make run` plays, `make test` checks everything; each installs
# what it needs and no more (tools/setup.sh).
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
CLANG_BUILD ?= build-clang
CORE_BUILD ?= build-core
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= $(HOME)/.local
# What `make install` wrote, kept apart from CMake's own install_manifest.txt, which every
# install (and `make deb`'s into its staging folder) writes anew.
MANIFEST ?= $(BUILD)/installed_files.txt
CMAKE_FLAGS ?=
DEB_OUT ?= $(BUILD)/deb

# Quiet: a line for each stage, and the whole output of whatever fails. CMake's own makes
# print no "Entering directory" lines, and the recipes' pipes fail when their first command does.
MAKEFLAGS += --no-print-directory
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c

# build_quietly FOLDER, TARGETS: builds into FOLDER with the output kept in FOLDER/build.log,
# shown whole when the build fails; how far it is shows as it goes, and the compiler's
# warnings either way.
define build_quietly
	@./tools/build_quietly.sh $(1) $(JOBS) $(2)
endef

# test_quietly FOLDER, TIMEOUT: runs its tests headless; each failure shows with its whole
# output, each skipped test with its reason.
define test_quietly
	@echo "Tests: $(1)"
	@QT_QPA_PLATFORM=offscreen ./tools/run_tests.sh $(1) $(JOBS) $(2)
endef

.PHONY: all setup setup-test setup-bench setup-clang setup-fuzz setup-format configure \
	configure-test build build-test run test test-core test-sanitize test-clang test-deb install \
	uninstall deb bench fuzz format format-check clean

all: build

# What building and playing need.
setup:
	@./tools/setup.sh play

# That and every tool of the tests.
setup-test:
	@./tools/setup.sh test

# What `make bench`, `make test-clang` (with setup-test), `make fuzz` and `make format` need;
# the set-up names these targets to a user who must run them as root.
setup-bench:
	@./tools/setup.sh bench

setup-clang:
	@./tools/setup.sh clang

setup-fuzz:
	@./tools/setup.sh fuzz

setup-format:
	@./tools/setup.sh format

# A new build folder builds the program alone, without the tests and so without GoogleTest;
# one that `make test` set up keeps its tests.
configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
		$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS) >/dev/null

build: configure
	$(call build_quietly,$(BUILD))

run: build
	@$(BUILD)/bin/morix

configure-test: setup-test
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=ON $(CMAKE_FLAGS) >/dev/null

build-test: configure-test
	$(call build_quietly,$(BUILD))

test: build-test test-core
	$(call test_quietly,$(BUILD),600)
	@$(MAKE) test-deb

# The engine and the files built and tested with no Qt at all.
test-core: setup-test
	@cmake -S . -B $(CORE_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMORIX_GUI=OFF >/dev/null
	$(call build_quietly,$(CORE_BUILD))
	$(call test_quietly,$(CORE_BUILD),600)

test-sanitize: setup-test
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMORIX_SANITIZE=ON >/dev/null
	$(call build_quietly,$(SANITIZE_BUILD))
	$(call test_quietly,$(SANITIZE_BUILD),900)

# The program, the tests and the benchmarks built with clang, where any warning of the
# project's own code fails the build, then the tests as `make test` runs them.
test-clang:
	@./tools/setup.sh test clang
	@cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=ON -DMORIX_BUILD_BENCHMARKS=ON \
		-DMORIX_WERROR=ON >/dev/null
	$(call build_quietly,$(CLANG_BUILD))
	$(call test_quietly,$(CLANG_BUILD),600)

# Benchmarks (Google Benchmark), not part of the tests: prints the figures, judges nothing.
# Only they need Google Benchmark: the build folder builds them from the first `make bench` on.
bench:
	@./tools/setup.sh bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DMORIX_BUILD_BENCHMARKS=ON \
		$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF) $(CMAKE_FLAGS) >/dev/null
	$(call build_quietly,$(BUILD))
	@./tools/bench.sh $(BUILD)

# The program into PREFIX (default ~/.local); uninstall removes exactly what install wrote.
install: build
	@cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cp $(BUILD)/install_manifest.txt "$(MANIFEST)"

uninstall:
	@manifest="$(MANIFEST)"; \
	if [ ! -f "$$manifest" ]; then echo "Nothing was installed from $(BUILD)."; exit 0; fi; \
	while IFS= read -r f || [ -n "$$f" ]; do \
		if [ -e "$$f" ] || [ -L "$$f" ]; then rm -f -- "$$f" && echo "Removed $$f"; fi; \
	done < "$$manifest"; \
	for d in "$(PREFIX)/lib/morix" "$(PREFIX)/share/doc/morix" "$(PREFIX)/share/mime/packages" \
		"$(PREFIX)/share/man/cs/man6" "$(PREFIX)/share/man/cs"; do \
		rmdir -- "$$d" 2>/dev/null || true; \
	done; \
	if [ -d "$(PREFIX)/share/mime/packages" ] && command -v update-mime-database >/dev/null; then \
		update-mime-database "$(PREFIX)/share/mime"; \
	fi; \
	if ls "$(PREFIX)/share/applications/"*.desktop >/dev/null 2>&1 && \
		command -v update-desktop-database >/dev/null; then \
		update-desktop-database "$(PREFIX)/share/applications"; \
	fi; \
	rm -f "$$manifest"

# The Debian package, built by dpkg-buildpackage from debian/ in a copy of the tree under
# $(DEB_OUT) with its own tests, copied to $(BUILD)/morix_VERSION_ARCH.deb.
deb: setup-test
	@./tools/make_deb.sh . $(DEB_OUT) $(BUILD) $(JOBS)

# The package as a packager checks it (part of `make test`): built as above, its files,
# lintian and hardening-check; then, as root, installed, played by its autopkgtest and purged
# in a throwaway copy of the system (as anyone else that part skips, saying why).
test-deb: deb
	@echo "Tests: the package"
	@./tests/support/own_folder.sh ./tests/package/deb_check.sh $(DEB_OUT) .
	@./tests/support/own_folder.sh ./tests/package/deb_install.sh $(DEB_OUT) .; status=$$?; \
		[ $$status -eq 77 ] || exit $$status

# One clang-format, 19, on Debian 12 and 13 alike: their default ones (14 and 19) lay out
# some code differently whatever .clang-format says (struct stat st{}; short lambdas in a
# list), so the check would answer by the release it ran on.
format:
	@./tools/setup.sh format
	@git ls-files '*.cpp' '*.h' | xargs clang-format-19 -i

# Fails, naming the files, when any source differs from .clang-format; `make format` fixes it.
format-check:
	@./tools/setup.sh format
	@git ls-files '*.cpp' '*.h' | xargs clang-format-19 --dry-run --Werror

# libFuzzer over the saved-game reader, the settings reader and the help document written
# anew, FUZZ_SECONDS each. New inputs and any crash go to $(FUZZ_BUILD); the seeds in
# fuzz/corpus stay as they are. A saved game is a few hundred bytes; a settings file of a few
# KiB with many sections of other programs is a real one, so those inputs may reach 8 KiB
# from the start rather than grow there slowly (len_control); the help's inputs are HTML,
# which the fuzzer builds from the tags and marks of its dictionary.
fuzz:
	@./tools/setup.sh fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DMORIX_FUZZ=ON -DMORIX_GUI=OFF -DBUILD_TESTING=OFF \
		>/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_savegame fuzz_inifile fuzz_roundtrip \
		fuzz_helphtml
	@for t in savegame inifile roundtrip helphtml; do \
		case $$t in savegame) length="-max_len=4096" ;; \
			helphtml) length="-max_len=16384 -dict=fuzz/helphtml.dict" ;; \
			*) length="-max_len=8192 -len_control=0" ;; esac; \
		mkdir -p $(FUZZ_BUILD)/corpus/$$t && \
		$(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) $$length -print_final_stats=1 \
			-artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# Every build folder: the named ones and any other build-* beside them.
clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) $(CLANG_BUILD) $(CORE_BUILD) $(FUZZ_BUILD) build-*/
