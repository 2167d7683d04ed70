// Runs a WASI command module as a program, with this process's standard
// streams, and exits with the module's exit status:
//     node --no-warnings wasm/run.mjs build/wasm/bin/reverse_digits.wasm
// (--no-warnings: Node's notice that WASI is experimental would go to
// standard error with the program's own.)
//
// The streams are left alone: touching process.stdin would make fd 0
// non-blocking, and a read of a pipe would then fail with EAGAIN.
import { readFileSync, readlinkSync } from "node:fs";
import { WASI } from "node:wasi";

const BADF = 8;

// Node opens /dev/null read-write in place of a standard stream that is
// closed when it starts, and a module would read that as an empty input.
// It reads a closed standard input as any closed descriptor: a read fails.
function stdinWasClosed()
{
    try {
        const flags = /^flags:\s*([0-7]+)$/m.exec(readFileSync("/proc/self/fdinfo/0", "utf8"));
        return readlinkSync("/proc/self/fd/0") === "/dev/null" && (parseInt(flags[1], 8) & 3) === 2;
    } catch {
        return false; // no /proc: no such check
    }
}

const [module] = process.argv.slice(2);
if (module === undefined) {
    process.stderr.write("usage: node wasm/run.mjs MODULE.wasm\n");
    process.exit(2);
}
const wasi = new WASI({ version: "preview1", args: [module], returnOnExit: true });
const imports = wasi.getImportObject();
if (stdinWasClosed()) {
    const calls = imports.wasi_snapshot_preview1;
    const read = calls.fd_read;
    calls.fd_read = (fd, ...rest) => (fd === 0 ? BADF : read(fd, ...rest));
}
const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(module)), imports);
process.exitCode = wasi.start(instance);
