// long_write SIZE...: writes standard output through the shared layer in
// pieces of the sizes given, each in one call, and ends as a program does.
// A piece larger than the layer's buffer goes out in a write of its own.
#include "hostile/long_write.hpp"
#include "console/console.hpp"
#include "console/stream/output.hpp"

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    std::size_t offset = 0;
    for (int i = 1; i < argc; ++i) {
        std::string piece(std::strtoul(argv[i], nullptr, 10), '\0');
        for (char& byte : piece) {
            byte = hostile::long_write_byte(offset++);
        }
        console::write_bytes(console::stream::out, piece);
    }
    return console::finish();
}
