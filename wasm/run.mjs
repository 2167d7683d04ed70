// Runs a WASI command module as a program, with this process's standard
// streams, and exits with the module's exit status:
//     node --no-warnings wasm/run.mjs build/wasm/bin/reverse_digits.wasm
// (--no-warnings: Node's notice that WASI is experimental would go to
// standard error with the program's own.)
//
// The streams are left alone: touching process.stdin would make fd 0
// non-blocking, and a read of a pipe would then fail with EAGAIN.
import { readFile } from "node:fs/promises";
import { WASI } from "node:wasi";

const [module] = process.argv.slice(2);
if (module === undefined) {
    process.stderr.write("usage: node wasm/run.mjs MODULE.wasm\n");
    process.exit(2);
}
const wasi = new WASI({ version: "preview1", args: [module], returnOnExit: true });
const compiled = await WebAssembly.compile(await readFile(module));
const instance = await WebAssembly.instantiate(compiled, wasi.getImportObject());
process.exitCode = wasi.start(instance);
