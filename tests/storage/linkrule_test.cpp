// A save and the settings' close through symbolic links follow a link only where the
// kernel would for the user, were it protecting links (fs.protected_symlinks), whatever the
// system's setting: in a folder that is sticky and writable by everyone, only a link of the
// user's own or of the folder's owner's. Another account's link there is refused with the
// message of any refused write, and nothing changes. The links of another account need
// root to make (the tests give them to nobody); other users skip those cases.
#include "storage/errors.h"
#include "storage/fileio.h"
#include "storage/inifile.h"
#include "tests/support/casename.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Owner { Me, Another };

struct LinkCase {
    const char *name;
    mode_t folderMode; // of the folder that holds the link
    Owner folderOwner; // of that folder
    Owner linkOwner;   // of the link
    bool onTheWay;     // the link names a folder on the way, not the file
    bool dangling;     // the link's target does not exist yet
    bool followed;     // what the kernel's rule says
};
void PrintTo(const LinkCase &c, std::ostream *os) {
    *os << c.name;
}

const std::string Old = "the old contents\n";
const std::string New = "[Paleta]\n1=10\n";

std::vector<std::string> NamesIn(const std::string &folder) {
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class LinkRule : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        const LinkCase c = GetParam();
        const bool another = c.folderOwner == Owner::Another || c.linkOwner == Owner::Another;
        if (another) {
            const passwd *nobody = ::getpwnam("nobody");
            if (::geteuid() != 0 || nobody == nullptr) {
                GTEST_SKIP() << "a link of another account: only root can make one (and gives "
                                "it to nobody)";
            }
            other_ = nobody->pw_uid;
            otherGroup_ = nobody->pw_gid;
        }
        // The target, in a folder of the user's own, and the folder that holds the link.
        ASSERT_EQ(::mkdir((dir_ / "own").c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(Holder().c_str(), 0755), 0);
        ASSERT_EQ(::chmod(Holder().c_str(), c.folderMode), 0);
        if (c.folderOwner == Owner::Another) {
            ASSERT_EQ(::chown(Holder().c_str(), other_, otherGroup_), 0);
        }
        if (!c.dangling) {
            WriteBytes(Target(), Old);
        }
        const std::string link = Holder() + (c.onTheWay ? "/hry" : "/hra.mx");
        const std::string target = c.onTheWay ? dir_ / "own" : Target();
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        if (c.linkOwner == Owner::Another) {
            ASSERT_EQ(::lchown(link.c_str(), other_, otherGroup_), 0);
        }
        path_ = Holder() + (c.onTheWay ? "/hry/hra.mx" : "/hra.mx");
    }

    std::string Holder() const { return dir_ / "sdilena"; }
    std::string Target() const { return dir_ / "own/hra.mx"; }
    const std::string &Path() const { return path_; }

    // The folders hold what they held: the target as it was (or still nothing), the link.
    void ExpectNothingChanged() const {
        const LinkCase c = GetParam();
        struct stat st{};
        if (c.dangling) {
            EXPECT_NE(::lstat(Target().c_str(), &st), 0) << "a file made through the link";
        } else {
            EXPECT_EQ(ReadBytes(Target()), Old);
        }
        ASSERT_EQ(::lstat((Holder() + (c.onTheWay ? "/hry" : "/hra.mx")).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(NamesIn(dir_ / "own"),
                  c.dangling ? std::vector<std::string>{} : std::vector<std::string>{"hra.mx"});
        EXPECT_EQ(NamesIn(Holder()).size(), 1u) << "only the link";
    }

private:
    TempFolder dir_;
    uid_t other_ = 0;
    gid_t otherGroup_ = 0;
    std::string path_;
};

TEST_P(LinkRule, ASaveFollowsALinkOnlyWhereTheKernelWould) {
    const LinkCase c = GetParam();
    std::optional<int> refused;
    try {
        fileio::ReplaceContents(Path(), New);
    } catch (const EInOutError &error) {
        refused = error.ErrorCode;
    }
    if (c.followed) {
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_EQ(ReadBytes(Target()), New);
    } else {
        EXPECT_EQ(refused, ErrorAccessDenied);
        ExpectNothingChanged();
    }
}

TEST_P(LinkRule, TheSettingsCloseFollowsALinkOnlyWhereTheKernelWould) {
    const LinkCase c = GetParam();
    std::optional<std::string> refused;
    try {
        IniFile(Path()).WriteValues({{"Paleta", "1", "10"}});
    } catch (const ESettingsWriteError &error) {
        refused = error.what();
    }
    if (c.followed) {
        EXPECT_EQ(refused, std::nullopt);
        EXPECT_NE(ReadBytes(Target()).find("1=10"), std::string::npos);
    } else {
        EXPECT_EQ(refused, "Unable to write to " + Path());
        ExpectNothingChanged();
    }
}

constexpr mode_t OpenToAll = 0777;
constexpr mode_t StickyOpenToAll = 01777;
constexpr mode_t StickyClosed = 01755;

INSTANTIATE_TEST_SUITE_P(
    Table, LinkRule,
    ::testing::Values(
        LinkCase{"AnothersLinkInAStickyFolderOpenToAll", StickyOpenToAll, Owner::Me, Owner::Another,
                 false, false, false},
        LinkCase{"AnothersLinkToNothingYet", StickyOpenToAll, Owner::Me, Owner::Another, false,
                 true, false},
        LinkCase{"AnothersLinkToAFolderOnTheWay", StickyOpenToAll, Owner::Me, Owner::Another, true,
                 false, false},
        LinkCase{"MyOwnLinkThere", StickyOpenToAll, Owner::Me, Owner::Me, false, false, true},
        LinkCase{"MyOwnLinkToNothingYet", StickyOpenToAll, Owner::Me, Owner::Me, false, true, true},
        LinkCase{"MyOwnLinkToAFolderThere", StickyOpenToAll, Owner::Me, Owner::Me, true, false,
                 true},
        LinkCase{"TheFolderOwnersLinkThere", StickyOpenToAll, Owner::Another, Owner::Another, false,
                 false, true},
        LinkCase{"AnothersLinkInAFolderOpenToAllButNotSticky", OpenToAll, Owner::Me, Owner::Another,
                 false, false, true},
        LinkCase{"AnothersLinkInAStickyFolderNotOpenToAll", StickyClosed, Owner::Me, Owner::Another,
                 false, false, true}),
    CaseName());

} // namespace
