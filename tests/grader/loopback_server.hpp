// A server on the loopback address that accepts nothing by itself: a
// connection that reaches it waits in its queue, where a test finds it
// afterwards.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace grader_test {

class loopback_server {
public:
    loopback_server()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error(std::string("no loopback server: ") + std::strerror(errno));
        }
        port_ = ntohs(address.sin_port);
    }
    ~loopback_server() { ::close(fd_); }
    loopback_server(const loopback_server&) = delete;
    loopback_server& operator=(const loopback_server&) = delete;

    int port() const { return port_; }

    // The connections that reached it, taken from its queue.
    int connections() const
    {
        int count = 0;
        for (int peer; (peer = ::accept(fd_, nullptr, nullptr)) >= 0; ++count) {
            ::close(peer);
        }
        return count;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace grader_test
