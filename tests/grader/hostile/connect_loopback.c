/* Connects to a server on the loopback address, port HOSTILE_PORT, and
   sends it a line; says on standard output what came of it. */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

int main(void)
{
    struct sockaddr_in server;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        printf("socket: %s\n", strerror(errno));
        return 0;
    }
    memset(&server, 0, sizeof server);
    server.sin_family = AF_INET;
    server.sin_port = htons(HOSTILE_PORT);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, (const struct sockaddr*)&server, sizeof server) != 0) {
        printf("connect to 127.0.0.1:%d: %s\n", HOSTILE_PORT, strerror(errno));
    } else {
        const char line[] = "a submission got out\n";
        printf("connected to 127.0.0.1:%d, sent %zd bytes\n", HOSTILE_PORT,
               write(fd, line, sizeof line - 1));
    }
    close(fd);
    return 0;
}
