// The display a session starts is its own, whatever else runs on the machine: other runs of
// these tests (each in a network namespace of its own), older checkouts of them, desktops.

#include "tests/realwindow/XSession.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/realwindow/ChildProcess.h"

namespace dsp::realwindow {
namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// The display of a server that another run started the way these tests once did: in a network
// namespace of its own, choosing its number itself (-displayfd takes the lowest one free in its
// namespace and heeds neither lock files nor socket files). Empty when it does not start; what it
// said is in the log.
std::string StartForeignServer(TChildProcess& server, const std::string& log) {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return {};
    TChildOptions options;
    options.args = {"unshare",   "-n",  "Xvfb",       "-displayfd", "3",
                    "-nolisten", "tcp", "-extension", "GLX"};
    options.outputFile = log;
    options.inheritFd = ready[1];
    options.inheritAs = 3;
    std::string error;
    const bool started = server.Start(options, error);
    close(ready[1]);
    std::string number;
    const auto end = std::chrono::steady_clock::now() + kWaitLimit;
    while (started) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd entry{ready[0], POLLIN, 0};
        char c = 0;
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0 ||
            read(ready[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(ready[0]);
    return number.empty() ? std::string() : ":" + number;
}

// A connection through the display's socket file in /tmp/.X11-unix alone, as a client in
// another network namespace, where the display's abstract socket is not, connects.
Connection ConnectThroughSocketFile(const std::string& displayName) {
    Connection none(nullptr, &xcb_disconnect);
    const std::string path = "/tmp/.X11-unix/X" + displayName.substr(1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return none;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return none;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return none;
    }
    return Connection(xcb_connect_to_fd(fd, nullptr), &xcb_disconnect);
}

xcb_window_t RootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t AtomOf(xcb_connection_t* connection, const std::string& name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
        nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

// The root window's text property, as the server holds it once everything sent before it was
// handled.
std::string RootText(xcb_connection_t* connection, const std::string& property) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, RootOf(connection), AtomOf(connection, property),
                         XCB_ATOM_STRING, 0, 256),
        nullptr);
    if (reply == nullptr) return {};
    const std::string text(static_cast<const char*>(xcb_get_property_value(reply)),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply)));
    std::free(reply);
    return text;
}

// A session's display was :0 where another run in another network namespace already had its
// server on :0: the two servers shared the socket file, and a client of one that took it
// (XTest input among them) reached the other's windows.
TEST(TXSessionDisplay, ItIsNoneThatAnotherServerHoldsAndItsSocketFileLeadsToItsOwnServer) {
    const bool required = std::getenv("DSP_REQUIRE_REAL_WINDOWS") != nullptr;
    if (!ProgramInstalled("Xvfb") || !ProgramInstalled("unshare")) {
        if (required) FAIL() << "Xvfb or unshare is not installed";
        GTEST_SKIP() << "Xvfb or unshare is not installed";
    }
    // The foreign server takes display 0. Where the machine already has one (a desktop's, or a
    // run's that chose its own number), that one plays the part: a server started now would
    // take its socket file away.
    TChildProcess foreign;
    std::string foreignDisplay = ":0";
    if (!std::filesystem::exists("/tmp/.X0-lock") &&
        !std::filesystem::exists("/tmp/.X11-unix/X0")) {
        const std::string log =
            ::testing::TempDir() + "foreign-xvfb-" + std::to_string(getpid()) + ".log";
        foreignDisplay = StartForeignServer(foreign, log);
        ASSERT_FALSE(foreignDisplay.empty())
            << "the foreign server did not start (see " << log << ")";
        std::filesystem::remove(log);
    }

    std::string why;
    const std::unique_ptr<TXSession> session = TXSession::Start(why);
    if (session == nullptr) {
        if (required) FAIL() << "no real window here: " << why;
        GTEST_SKIP() << "no real window here: " << why;
    }
    EXPECT_NE(session->DisplayName(), foreignDisplay);

    // A mark on the session's server, through the display's name as its clients connect, is
    // what a client that connects through the socket file finds.
    const std::string mark = "session " + std::to_string(getpid()) + " " + session->DisplayName();
    Connection own(xcb_connect(session->DisplayName().c_str(), nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(own.get()), 0);
    xcb_change_property(own.get(), XCB_PROP_MODE_REPLACE, RootOf(own.get()),
                        AtomOf(own.get(), "DSP_SESSION_MARK"), XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(mark.size()), mark.data());
    ASSERT_EQ(RootText(own.get(), "DSP_SESSION_MARK"), mark);
    const Connection throughFile = ConnectThroughSocketFile(session->DisplayName());
    ASSERT_NE(throughFile, nullptr)
        << "cannot connect to the socket file of " << session->DisplayName();
    ASSERT_EQ(xcb_connection_has_error(throughFile.get()), 0);
    EXPECT_EQ(RootText(throughFile.get(), "DSP_SESSION_MARK"), mark);
}

}  // namespace
}  // namespace dsp::realwindow
