// Runs a WASI command module once, from its start, on the input typed so
// far. The page has no way to make a running module wait for a line that is
// not typed yet, so a read past that input stops the run, and the next line
// runs the module again from its start. The programs are deterministic: each
// run writes what the last one wrote, then goes on.
//
// The input is a list of reads, as a terminal in line mode gives them: each
// a line with its newline, the rest of a line sent by Ctrl-D, or an empty
// one, the end of input. A read returns bytes of one of them only.

const SUCCESS = 0;
const BADF = 8;
const NOSYS = 52;
const SPIPE = 70;

class Exit {
    constructor(status) { this.status = status; }
}

class NeedsInput {}

class Sink {
    parts = [];
    length = 0;

    push(bytes)
    {
        this.parts.push(bytes.slice());
        this.length += bytes.length;
    }

    bytes()
    {
        const all = new Uint8Array(this.length);
        let at = 0;
        for (const part of this.parts) {
            all.set(part, at);
            at += part.length;
        }
        return all;
    }
}

// Returns {stdout, stderr, status}: status is the exit status, or null if
// the module stopped at a read past the input.
export function run(module, reads)
{
    const out = new Sink();
    const err = new Sink();
    let next = 0;   // the read to return next
    let offset = 0; // how much of it was returned already
    let memory;

    const view = () => new DataView(memory.buffer);
    function buffers(iovs, count)
    {
        const v = view();
        const list = [];
        for (let i = 0; i < count; i++) {
            const at = v.getUint32(iovs + 8 * i, true);
            list.push(new Uint8Array(memory.buffer, at, v.getUint32(iovs + 8 * i + 4, true)));
        }
        return list;
    }

    const calls = {
        fd_write(fd, iovs, count, written)
        {
            const sink = fd === 1 ? out : fd === 2 ? err : null;
            if (sink === null) {
                return BADF;
            }
            let n = 0;
            for (const buffer of buffers(iovs, count)) {
                sink.push(buffer);
                n += buffer.length;
            }
            view().setUint32(written, n, true);
            return SUCCESS;
        },
        fd_read(fd, iovs, count, read)
        {
            if (fd !== 0) {
                return BADF;
            }
            if (next === reads.length) {
                throw new NeedsInput();
            }
            const line = reads[next];
            let n = 0;
            for (const buffer of buffers(iovs, count)) {
                const part = line.subarray(offset, offset + buffer.length);
                buffer.set(part);
                offset += part.length;
                n += part.length;
            }
            if (offset === line.length) {
                next++;
                offset = 0;
            }
            view().setUint32(read, n, true);
            return SUCCESS;
        },
        fd_seek: () => SPIPE,
        fd_close: (fd) => (fd > 2 ? BADF : SUCCESS),
        proc_exit(status)
        {
            throw new Exit(status);
        },
    };
    // Any other call fails as not implemented: poll_oneoff, for one, which
    // the programs make only after a read or write that would block.
    const imports = {};
    for (const { module: from, name } of WebAssembly.Module.imports(module)) {
        imports[from] ??= {};
        imports[from][name] = calls[name] ?? (() => NOSYS);
    }

    const instance = new WebAssembly.Instance(module, imports);
    memory = instance.exports.memory;
    let status = null;
    try {
        instance.exports._start();
        status = 0;
    } catch (e) {
        if (e instanceof Exit) {
            status = e.status;
        } else if (!(e instanceof NeedsInput)) {
            throw e;
        }
    }
    return { stdout: out.bytes(), stderr: err.bytes(), status };
}
