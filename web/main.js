// The page: the list of programs, and a console for the one named by
// ?program=NAME. Each line typed is encoded to GBK and sent, and the program
// runs again from its start on all the input so far (see wasi.js); what it
// writes past what is already shown is decoded from GBK and shown, after the
// echo of the line.
import { encode, hasCode } from "./gbk.js";
import { programs } from "./programs.js";
import { run } from "./wasi.js";

const $ = (id) => document.getElementById(id);
const screen = $("screen");
const line = $("line");

let module;      // the compiled program
let reads;       // what was sent, one read a line (see wasi.js)
let shown;       // how many bytes of standard output are on the screen
let decoder;     // GBK decoder of standard output, across the writes shown
let ended;       // the program has exited

function listPrograms(current)
{
    for (const [name, description] of programs) {
        const link = document.createElement("a");
        link.href = `?program=${name}`;
        link.innerHTML = "<code></code>";
        link.firstChild.textContent = name;
        if (name === current) {
            link.setAttribute("aria-current", "page");
        }
        const item = document.createElement("li");
        item.append(link, " ", description);
        $("programs").append(item);
    }
}

function show(text, kind)
{
    if (text !== "") {
        const span = document.createElement("span");
        span.className = kind;
        span.textContent = text;
        screen.insertBefore(span, line);
    }
}

function start()
{
    reads = [];
    shown = 0;
    decoder = new TextDecoder("gbk");
    ended = false;
    screen.querySelectorAll("span").forEach((span) => span.remove());
    line.value = "";
    $("stderr").textContent = "";
    $("note").textContent = "";
    $("eof").disabled = false;
    step();
}

// Runs the program on the input so far and shows what it wrote that is new.
function step()
{
    let result;
    try {
        result = run(module, reads);
    } catch (e) { // a trap: the module stopped on a fault of its own
        $("note").textContent = `The program stopped: ${e}`;
        finish("stopped");
        return;
    }
    show(decoder.decode(result.stdout.subarray(shown), { stream: true }), "out");
    shown = result.stdout.length;
    $("stderr").textContent = new TextDecoder("gbk").decode(result.stderr);
    if (result.status === null) {
        screen.dataset.state = "waiting";
        $("status").textContent = "waiting for input";
        line.focus();
        line.scrollIntoView({ block: "nearest" });
    } else {
        show(decoder.decode(), "out"); // a lead byte left at the end
        finish(`exit status ${result.status}`);
    }
}

function finish(status)
{
    ended = true;
    screen.dataset.state = "ended";
    $("status").textContent = status;
    $("eof").disabled = true;
}

// Sends each line with its newline, one read each, echoed as a terminal
// echoes them.
function sendLines(lines)
{
    for (const text of lines) {
        reads.push(encode(text + "\n"));
    }
    show(lines.join("\n") + "\n", "echo");
}

// Drops the characters that have no GBK code, and says which they were.
function keepEncodable(text)
{
    const dropped = new Set();
    let kept = "";
    for (const character of text) {
        if (hasCode(character)) {
            kept += character;
        } else {
            dropped.add(character);
        }
    }
    if (dropped.size > 0) {
        const names = [...dropped].map(
            (c) => `${c} (U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")})`);
        $("note").textContent = `No GBK code, not typed: ${names.join(", ")}`;
    }
    return kept;
}

function endOfInput()
{
    if (ended) {
        return;
    }
    // As on a terminal: the rest of the line is sent without a newline; on an
    // empty line the read returns nothing, the end of input.
    reads.push(encode(line.value));
    show(line.value, "echo");
    line.value = "";
    step();
}

// Pasted text: each full line is sent as typed; the rest stays on the line.
function paste(text)
{
    const at = line.selectionStart;
    const lines = keepEncodable(
        line.value.slice(0, at) + text.replace(/\r\n?/g, "\n") + line.value.slice(line.selectionEnd)
    ).split("\n");
    const rest = lines.pop();
    if (lines.length === 0) {
        line.value = rest;
        return;
    }
    sendLines(lines);
    line.value = rest;
    step();
}

line.addEventListener("keydown", (e) => {
    if (e.isComposing || ended) {
        return;
    }
    if (e.key === "Enter") {
        e.preventDefault();
        sendLines([line.value]);
        line.value = "";
        step();
    } else if (e.key === "d" && e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        endOfInput();
    }
});
line.addEventListener("input", (e) => {
    if (!e.isComposing) {
        const kept = keepEncodable(line.value);
        if (kept !== line.value) {
            line.value = kept;
        }
    }
});
line.addEventListener("compositionend", () => {
    line.value = keepEncodable(line.value);
});
line.addEventListener("paste", (e) => {
    e.preventDefault();
    if (!ended) {
        paste(e.clipboardData.getData("text/plain"));
    }
});
$("eof").addEventListener("click", endOfInput);
$("again").addEventListener("click", start);
screen.addEventListener("click", () => {
    if (window.getSelection().isCollapsed) {
        line.focus();
    }
});

const name = new URLSearchParams(location.search).get("program");
listPrograms(name);
const entry = programs.find(([n]) => n === name);
if (entry) {
    document.title = `${name} · GBK console`;
    $("choose").hidden = true;
    $("session").hidden = false;
    $("name").textContent = name;
    $("description").textContent = entry[1];
    try {
        const response = await fetch(`programs/${name}.wasm`);
        if (!response.ok) {
            throw new Error(`${response.url}: ${response.status} ${response.statusText}`);
        }
        module = await WebAssembly.compile(await response.arrayBuffer());
    } catch (e) {
        $("note").textContent = `The program could not be loaded: ${e}`;
    }
    if (module) {
        start();
    }
} else if (name !== null) {
    $("choose").textContent = `There is no program ${name}. Choose one.`;
}
