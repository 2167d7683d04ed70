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
// closed when it starts, and a module would read it as an empty input and
// write to it as to a sink. It uses a closed standard stream as any closed
// descriptor instead: its reads and writes fail.
function closedAtStart(fd)
{
    try {
        const flags = /^flags:\s*([0-7]+)$/m.exec(readFileSync(`/proc/self/fdinfo/${fd}`, "utf8"));
        return readlinkSync(`/proc/self/fd/${fd}`) === "/dev/null" && (parseInt(flags[1], 8) & 3) === 2;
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
const closed = [0, 1, 2].filter(closedAtStart);
if (closed.length > 0) {
    const calls = imports.wasi_snapshot_preview1;
    for (const name of ["fd_read", "fd_write"]) {
        const call = calls[name];
        calls[name] = (fd, ...rest) => (closed.includes(fd) ? BADF : call(fd, ...rest));
    }
}
const instance = await WebAssembly.instantiate(await WebAssembly.compile(readFileSync(module)), imports);
process.exitCode = wasi.start(instance);
