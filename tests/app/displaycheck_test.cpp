// Displays that take the connection and then keep the program waiting, at every step from
// the first byte of the connection's setup to the toolkit's first round trips, on sockets
// of the test's own; and which display the program waits for.
#include "app/displaycheck.h"
#include "tests/support/tempfolder.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;

// What a display does with each connection it takes, after which it says nothing more.
enum class Behaviour {
    Silent,           // nothing at all
    PartialHeader,    // half of the eight bytes that begin the answer to the setup
    PartialBody,      // the eight bytes, which promise 4000 more, and a hundred of those
    ReplyThenSilence, // a whole answer, one screen of 800 x 600, and no answer to any request
};

const char *NameOf(Behaviour behaviour) {
    switch (behaviour) {
    case Behaviour::Silent:
        return "silent";
    case Behaviour::PartialHeader:
        return "partial header";
    case Behaviour::PartialBody:
        return "partial body";
    case Behaviour::ReplyThenSilence:
        return "reply then silence";
    }
    return "";
}

// Little-endian fields one after another, as an X server on this machine sends them.
struct Fields {
    std::string bytes;
    Fields &Card8(unsigned value) {
        bytes.push_back(static_cast<char>(value & 0xff));
        return *this;
    }
    Fields &Card16(unsigned value) { return Card8(value).Card8(value >> 8); }
    Fields &Card32(unsigned value) { return Card16(value & 0xffff).Card16(value >> 16); }
    Fields &Pad(std::size_t count) {
        bytes.append(count, '\0');
        return *this;
    }
};

// A successful answer to the X connection setup: the release, the resource ids, the
// lengths, the vendor, one pixmap format and one screen of 800 x 600 with one TrueColor
// visual.
std::string SetupReply() {
    Fields body;
    body.Card32(0).Card32(0x200000).Card32(0x1fffff).Card32(0);
    body.Card16(4).Card16(65535).Card8(1).Card8(1);
    body.Card8(0).Card8(0).Card8(32).Card8(32).Card8(8).Card8(255).Pad(4);
    body.bytes += "fake";
    body.Card8(24).Card8(32).Card8(32).Pad(5);
    body.Card32(0x100).Card32(0x20).Card32(0xffffff).Card32(0).Card32(0);
    body.Card16(800).Card16(600).Card16(200).Card16(150).Card16(1).Card16(1);
    body.Card32(0x21).Card8(0).Card8(0).Card8(24).Card8(1);
    body.Card8(24).Pad(1).Card16(1).Pad(4);
    body.Card32(0x21).Card8(4).Card8(8).Card16(256);
    body.Card32(0xff0000).Card32(0xff00).Card32(0xff).Pad(4);
    Fields header;
    header.Card8(1).Card8(0).Card16(11).Card16(0).Card16(
        static_cast<unsigned>(body.bytes.size() / 4));
    return header.bytes + body.bytes;
}

std::string Bytes(Behaviour behaviour) {
    switch (behaviour) {
    case Behaviour::Silent:
        return {};
    case Behaviour::PartialHeader:
        return SetupReply().substr(0, 4);
    case Behaviour::PartialBody:
        return SetupReply().substr(0, 6) + Fields().Card16(1000).Pad(100).bytes;
    case Behaviour::ReplyThenSilence:
        return SetupReply();
    }
    return {};
}

// A listening socket that does what its behaviour says with every connection and keeps each
// one open while it lives.
class FakeDisplay {
public:
    // The abstract socket of an X display of a free number, or a socket at path.
    explicit FakeDisplay(Behaviour behaviour, const std::string &path = {})
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        static std::atomic<int> next{4000 + ::getpid() % 1000};
        for (number_ = next++; path.empty() && number_ < 6000; number_ = next++) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
            std::memset(address.sun_path, 0, sizeof address.sun_path);
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
            if (::access(name.c_str(), F_OK) != 0 &&
                ::bind(fd_, reinterpret_cast<sockaddr *>(&address), length) == 0) {
                break;
            }
        }
        if (!path.empty()) {
            std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
            ::bind(fd_, reinterpret_cast<sockaddr *>(&address), sizeof address);
        }
        ::listen(fd_, 8);
        server_ = std::thread([this, bytes = Bytes(behaviour)] {
            for (;;) {
                const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
                if (client < 0) {
                    return;
                }
                if (!bytes.empty()) {
                    ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                }
                clients_.push_back(client);
            }
        });
    }
    ~FakeDisplay() {
        ::shutdown(fd_, SHUT_RDWR);
        server_.join();
        ::close(fd_);
        for (const int client : clients_) {
            ::close(client);
        }
    }
    std::string Name() const { return ":" + std::to_string(number_); }

private:
    int fd_;
    int number_ = 0;
    std::vector<int> clients_;
    std::thread server_;
};

// The environment of one test, restored afterwards.
class DisplayCheck : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR",
              "QT_QPA_PLATFORM", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP"}) {
            const char *value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto &[name, value] : saved_) {
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
        }
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

std::optional<std::string> Awaited(const QStringList &arguments) {
    const std::optional<QString> display = AwaitedDisplay(arguments);
    return display ? std::optional<std::string>(display->toStdString()) : std::nullopt;
}

// The toolkit's options are read wherever they stand, the first argument included, as the
// toolkit reads them; a platform of no display server waits for none.
TEST_F(DisplayCheck, TheDisplayOptionIsFoundWhereverItStands) {
    const FakeDisplay display(Behaviour::Silent);
    const QString name = QString::fromStdString(display.Name());
    EXPECT_EQ(Awaited({}), std::nullopt) << "nothing named";
    for (const QStringList &arguments :
         {QStringList{"-display", name}, QStringList{"hra.mx", "-display", name},
          QStringList{"--display", name}, QStringList{"-title", "MORIX", "-display", name},
          QStringList{"-display", ":5999", "-display", name}}) {
        EXPECT_EQ(Awaited(arguments), display.Name()) << arguments.join(' ').toStdString();
    }
    ::setenv("DISPLAY", ":5999", 1);
    EXPECT_EQ(Awaited({}), ":5999");
    EXPECT_EQ(Awaited({"-display", name}), display.Name()) << "the option before DISPLAY";
    // The value of another option is no option, nor is a display joined by "=".
    EXPECT_EQ(Awaited({"-title", "-display", name}), ":5999");
    EXPECT_EQ(Awaited({"-display=" + name}), ":5999");
    for (const QStringList &arguments :
         {QStringList{"-platform", "offscreen", "-display", name},
          QStringList{"-display", name, "--platform", "offscreen"}}) {
        EXPECT_EQ(Awaited(arguments), std::nullopt) << arguments.join(' ').toStdString();
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    EXPECT_EQ(Awaited({}), std::nullopt);
    EXPECT_EQ(Awaited({"-platform", "xcb"}), ":5999");
}

// A -display option names the display as DISPLAY does, wherever it stands.
TEST_F(DisplayCheck, ADisplayOptionIsADisplayNamed) {
    EXPECT_TRUE(MissingDisplayMessage({}).has_value());
    EXPECT_TRUE(MissingDisplayMessage({"-platform", "xcb"}).has_value());
    EXPECT_FALSE(MissingDisplayMessage({"-platform", "offscreen"}).has_value());
    EXPECT_FALSE(MissingDisplayMessage({"-display", ":5"}).has_value());
    EXPECT_EQ(UnopenedDisplayMessage({"-display", ":5"}),
              QStringLiteral("morix: displej „:5“ nelze otevřít; hra potřebuje grafické "
                             "prostředí.\n"));
}

// Where the toolkit tries Wayland and then X, the display that takes the connection first.
TEST_F(DisplayCheck, OfSeveralPlatformsTheFirstDisplayThatTakesTheConnectionIsAwaited) {
    TempFolder folder;
    const FakeDisplay x(Behaviour::Silent);
    ::setenv("DISPLAY", x.Name().c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    ::setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    ::setenv("XDG_SESSION_TYPE", "wayland", 1);
    EXPECT_EQ(Awaited({}), x.Name()) << "no compositor there";
    {
        const FakeDisplay wayland(Behaviour::Silent, folder / "wayland-7");
        EXPECT_EQ(Awaited({}), "wayland-7");
        EXPECT_EQ(Awaited({"-platform", "wayland"}), "wayland-7");
        EXPECT_EQ(Awaited({"-platform", "xcb;wayland"}), x.Name());
        // GNOME's session is the toolkit's exception: X there.
        ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        EXPECT_EQ(Awaited({}), x.Name());
    }
}

// The watch itself, in a program of its own (which starts this test again, so the test
// leaves the rest of the environment as the program's start needs it): it ends that
// program when the patience is over, and lets it live on once its first window is on the
// screen.
TEST(DisplayWatch, EndsTheProgramUnlessAWindowShowsWithinThePatience) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FakeDisplay display(Behaviour::ReplyThenSilence);
    const char *saved = std::getenv("DISPLAY");
    const std::optional<std::string> before =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    const QStringList x{"-platform", "xcb"};
    EXPECT_EXIT(
        {
            const DisplayWatch watch(x, 300ms);
            std::this_thread::sleep_for(30s);
            std::exit(0);
        },
        // Run again in a program of its own, the test makes a display of another number there.
        ::testing::ExitedWithCode(1),
        "morix: displej „:[0-9]+“ neodpovídá; hra potřebuje grafické prostředí\\.\n");
    EXPECT_EXIT(
        {
            DisplayWatch watch(x, 2s);
            watch.EndAtFirstWindow();
            QWindow window; // on the test's own platform, which has no display server
            window.show();
            const bool exposed = QTest::qWaitForWindowExposed(&window);
            std::this_thread::sleep_for(2500ms);
            std::exit(exposed && !watch.Watching() ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(DisplayWatch({"-platform", "offscreen"}, 300ms).Watching());
    before ? ::setenv("DISPLAY", before->c_str(), 1) : ::unsetenv("DISPLAY");
}

// The program itself, started against displays that take the connection and then keep it
// waiting at each step of the setup: the game, the help window and the start-menu offer
// alike wait the whole of the patience, then tell the player so in Czech, in one line and
// nothing else, and end with status 1. All of them at once, each on a display of its own.
TEST_F(DisplayCheck, TheProgramWaitsItsWholePatienceForADisplayThatStopsAnswering) {
    struct Row {
        std::string what;
        std::unique_ptr<FakeDisplay> display;
        std::vector<std::string> arguments;
        std::string environmentDisplay;
        pid_t pid = 0;
        int told = -1;
        std::chrono::steady_clock::time_point start;
        std::optional<std::chrono::steady_clock::time_point> toldAt;
        std::string message;
        int status = 0;
    };
    std::vector<Row> rows;
    for (const Behaviour behaviour : {Behaviour::Silent, Behaviour::PartialHeader,
                                      Behaviour::PartialBody, Behaviour::ReplyThenSilence}) {
        for (const char *mode : {"", "--napoveda", "-setup"}) {
            Row row;
            row.what = std::string(NameOf(behaviour)) + " " + (*mode ? mode : "(the game)");
            row.display = std::make_unique<FakeDisplay>(behaviour);
            row.environmentDisplay = row.display->Name();
            if (*mode) {
                row.arguments.push_back(mode);
            }
            rows.push_back(std::move(row));
        }
    }
    // The option as the first argument, over a DISPLAY that names nothing.
    Row first;
    first.what = "-display as the first argument";
    first.display = std::make_unique<FakeDisplay>(Behaviour::PartialBody);
    first.arguments = {"-display", first.display->Name()};
    first.environmentDisplay = ":5999";
    rows.push_back(std::move(first));

    char program[] = MORIX_PROGRAM;
    for (Row &row : rows) {
        int told[2];
        ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, told[1], STDERR_FILENO);
        std::vector<char *> argv{program};
        for (std::string &argument : row.arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        std::string display = "DISPLAY=" + row.environmentDisplay;
        std::vector<char *> envp{display.data()};
        for (char **variable = environ; *variable != nullptr; ++variable) {
            if (std::strncmp(*variable, "DISPLAY=", 8) != 0) {
                envp.push_back(*variable);
            }
        }
        envp.push_back(nullptr);
        row.start = std::chrono::steady_clock::now();
        const int spawned =
            ::posix_spawn(&row.pid, program, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(told[1]);
        row.told = told[0];
        ASSERT_EQ(spawned, 0) << row.what;
    }
    // What each says, read until it ends; one that still waits after 30 s is stopped.
    const auto stop = std::chrono::steady_clock::now() + 30s;
    for (;;) {
        std::vector<pollfd> reading;
        for (const Row &row : rows) {
            if (row.told >= 0) {
                reading.push_back({row.told, POLLIN, 0});
            }
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            stop - std::chrono::steady_clock::now());
        if (reading.empty() || left <= 0ms ||
            ::poll(reading.data(), reading.size(), static_cast<int>(left.count())) <= 0) {
            break;
        }
        for (Row &row : rows) {
            pollfd *ready = nullptr;
            for (pollfd &p : reading) {
                if (p.fd == row.told && p.revents != 0) {
                    ready = &p;
                }
            }
            if (ready == nullptr) {
                continue;
            }
            char buffer[512];
            const ssize_t n = ::read(row.told, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(row.told);
                row.told = -1;
                continue;
            }
            if (!row.toldAt) {
                row.toldAt = std::chrono::steady_clock::now();
            }
            row.message.append(buffer, static_cast<std::size_t>(n));
        }
    }
    for (Row &row : rows) {
        if (row.told >= 0) {
            ::close(row.told);
            ::kill(row.pid, SIGKILL);
            ADD_FAILURE() << row.what << ": still waiting for the display after 30 s";
        }
        ::waitpid(row.pid, &row.status, 0);
    }
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(row.toldAt.has_value()) << "nothing said";
        EXPECT_GE(*row.toldAt - row.start, DisplayPatience);
        EXPECT_TRUE(WIFEXITED(row.status) && WEXITSTATUS(row.status) == 1) << row.status;
        EXPECT_EQ(row.message, "morix: displej „" + row.display->Name() +
                                   "“ neodpovídá; hra potřebuje grafické prostředí.\n");
    }
}

TEST(DisplayPatience, IsFiveSeconds) {
    EXPECT_EQ(DisplayPatience, 5s);
}

} // namespace
