// Displays that take the connection and never answer, and those that answer, refuse or
// close it, on sockets of the test's own.
#include "app/displaycheck.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A listening socket; what it does with a connection is the test's choice.
enum class Behaviour { Silent, Answer, Close };

class FakeDisplay {
public:
    // The abstract socket of an X display of a free number, or a socket at path.
    explicit FakeDisplay(Behaviour behaviour, const std::string &path = {})
        : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        for (number_ = 4000 + ::getpid() % 1000; path.empty() && number_ < 6000; ++number_) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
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
        if (behaviour != Behaviour::Silent) {
            server_ = std::thread([this, behaviour] {
                const int client = ::accept(fd_, nullptr, nullptr);
                if (client < 0) {
                    return;
                }
                if (behaviour == Behaviour::Answer) {
                    char request[12];
                    if (::recv(client, request, sizeof request, MSG_WAITALL) > 0) {
                        const char refusal[8] = {0, 0, 11, 0, 0, 0, 0, 0};
                        ::send(client, refusal, sizeof refusal, MSG_NOSIGNAL);
                    }
                }
                ::close(client);
            });
        }
    }
    ~FakeDisplay() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (server_.joinable()) {
            server_.join();
        }
    }
    std::string Name() const { return ":" + std::to_string(number_); }

private:
    int fd_;
    int number_ = 0;
    std::thread server_;
};

// The environment of one check, restored afterwards.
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
    // The check's answer and how long it took.
    std::optional<QString> Check(const QStringList &arguments, std::chrono::milliseconds patience,
                                 std::chrono::milliseconds &took) {
        const auto start = std::chrono::steady_clock::now();
        std::optional<QString> message =
            SilentDisplayMessage(QStringList{"morix"} + arguments, patience);
        took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - start);
        return message;
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> saved_;
};

TEST_F(DisplayCheck, AnXDisplayThatNeverAnswersIsNamedOnceThePatienceIsOver) {
    const FakeDisplay display(Behaviour::Silent);
    ::setenv("DISPLAY", display.Name().c_str(), 1);
    std::chrono::milliseconds took{};
    for (const QStringList &arguments :
         {QStringList{}, QStringList{"-platform", "xcb"}, QStringList{"-setup"}}) {
        const std::optional<QString> message = Check(arguments, 300ms, took);
        ASSERT_TRUE(message.has_value()) << arguments.join(' ').toStdString();
        EXPECT_EQ(*message, QStringLiteral("morix: displej „%1“ neodpovídá; hra potřebuje grafické "
                                           "prostředí.\n")
                                .arg(QString::fromStdString(display.Name())));
        EXPECT_GE(took, 300ms);
        EXPECT_LT(took, 10s); // only a hang is caught here
    }
    // A platform of no display server needs no answer.
    EXPECT_FALSE(Check({"-platform", "offscreen"}, 300ms, took).has_value());
}

TEST_F(DisplayCheck, DisplaysThatAnswerCloseOrAreMissingAreLeftToTheToolkit) {
    std::chrono::milliseconds took{};
    for (const Behaviour behaviour : {Behaviour::Answer, Behaviour::Close}) {
        const FakeDisplay display(behaviour);
        ::setenv("DISPLAY", display.Name().c_str(), 1);
        EXPECT_FALSE(Check({}, 5s, took).has_value());
        EXPECT_LT(took, 5s);
    }
    ::setenv("DISPLAY", ":5999", 1); // nobody there
    EXPECT_FALSE(Check({}, 5s, took).has_value());
    EXPECT_LT(took, 5s);
}

TEST_F(DisplayCheck, AWaylandCompositorThatNeverAnswersIsNamedToo) {
    TempFolder folder;
    const std::string socket = folder / "wayland-7";
    std::chrono::milliseconds took{};
    {
        const FakeDisplay silent(Behaviour::Silent, socket);
        ::setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
        ::setenv("WAYLAND_DISPLAY", "wayland-7", 1);
        const std::optional<QString> message = Check({"-platform", "wayland"}, 300ms, took);
        ASSERT_TRUE(message.has_value());
        EXPECT_TRUE(message->contains(QStringLiteral("„wayland-7“ neodpovídá")));
        // The session's default, Wayland first, asks it too.
        ::setenv("XDG_SESSION_TYPE", "wayland", 1);
        EXPECT_TRUE(Check({}, 300ms, took).has_value());
        // GNOME's is the toolkit's exception: X there, which nobody serves here.
        ::setenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME", 1);
        EXPECT_FALSE(Check({}, 300ms, took).has_value());
    }
    ::unlink(socket.c_str());
    const FakeDisplay answering(Behaviour::Answer, socket);
    ::setenv("WAYLAND_DISPLAY", socket.c_str(), 1); // a full path
    EXPECT_FALSE(Check({"-platform", "wayland"}, 5s, took).has_value());
}

} // namespace
