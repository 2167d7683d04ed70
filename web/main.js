// The page: the list of programs, and a console for the one named by
// ?program=NAME. Each line typed is encoded to GBK and sent, and the program
// runs again from its start on all the input so far (see wasi.js); what it
// writes past what is already shown is decoded from GBK and shown, after the
// echo of the line. The page speaks the language of &lang=zh or &lang=en, or
// else the browser's (texts.js); the screen is the same in every language.
import { encode, missing } from "./gbk.js";
import { programs } from "./programs.js";
import { chooseLanguage, texts } from "./texts.js";
import { run } from "./wasi.js";

// Marks for web/bench/first-prompt.mjs, which tells where the time goes.
performance.mark("main.js");

const $ = (id) => document.getElementById(id);
const screen = $("screen");
const line = $("line");

// The line being typed is the text of an editable element, which wraps as the
// screen's text does; it reads and is set as a form field's value is.
Object.defineProperty(line, "value", {
    get: () => line.textContent,
    set: (text) => {
        line.textContent = text;
    },
});
if (line.contentEditable !== "plaintext-only") {
    line.contentEditable = "true"; // a browser that has no plaintext-only
}

const address = new URL(location.href);
const name = address.searchParams.get("program");
const known = programs.includes(name);
let language = chooseLanguage(address.searchParams.get("lang"), navigator.languages ?? [navigator.language]);

// What each element says, as the name of its text and the values it takes,
// so that a change of language can say it again.
const said = new Map();

function text(key)
{
    return key.split(".").reduce((table, part) => table[part], texts[language]);
}

function fill(element, key, values)
{
    const parts = text(key).split("{}");
    const nodes = [parts[0]];
    values.forEach((value, i) => {
        nodes.push(Array.isArray(value) ? value.join(text("separator")) : value, parts[i + 1]);
    });
    element.replaceChildren(...nodes);
}

// Sets what element says: the text named key, with values (strings, lists
// of strings, or nodes) in place of its {}.
function say(element, key, ...values)
{
    said.set(element, [key, values]);
    fill(element, key, values);
}

function codeOf(text)
{
    const code = document.createElement("code");
    code.textContent = text;
    return code;
}

function silence(element)
{
    said.delete(element);
    element.textContent = "";
}

// Puts the page in a language: its texts, its <html lang>, and its links,
// which keep a language that the address names.
function speak(chosen)
{
    language = chosen;
    document.documentElement.lang = text("tag");
    document.title = known ? `${name} · ${text("title")}` : text("title");
    for (const [element, [key, values]] of said) {
        fill(element, key, values);
    }
    document.querySelector("link[rel=manifest]").href = `manifest.${language}.webmanifest`;
    for (const element of document.querySelectorAll("[data-label]")) {
        element.setAttribute("aria-label", text(element.dataset.label));
    }
    for (const link of document.querySelectorAll("#programs a")) {
        link.href = search({ program: link.dataset.program });
    }
    for (const link of document.querySelectorAll("#languages a")) {
        link.href = search({ program: name, lang: link.dataset.lang });
        if (link.dataset.lang === language) {
            link.setAttribute("aria-current", "true");
        } else {
            link.removeAttribute("aria-current");
        }
    }
}

// ?program=NAME&lang=LANG, the language kept from the address unless given.
function search({ program, lang = address.searchParams.get("lang") })
{
    const params = new URLSearchParams();
    for (const [key, value] of [["program", program], ["lang", lang]]) {
        if (value !== null && value !== undefined) {
            params.set(key, value);
        }
    }
    return `?${params}`;
}

let module;      // the compiled program
let reads;       // what was sent, one read a line (see wasi.js)
let shown;       // how many bytes of standard output are on the screen
let decoder;     // GBK decoder of standard output, across the writes shown
let ended;       // the program has exited

function listPrograms()
{
    for (const program of programs) {
        const link = document.createElement("a");
        link.dataset.program = program;
        link.append(codeOf(program));
        if (program === name) {
            link.setAttribute("aria-current", "page");
        }
        const description = document.createElement("span");
        say(description, `descriptions.${program}`);
        const item = document.createElement("li");
        item.append(link, " ", description);
        $("programs").append(item);
    }
}

// Like a console, the screen keeps only so much: the last SCROLLBACK
// characters, some 1,250 rows of 80; what came before scrolls off. Laying out
// a megabyte of text would hold up the page for a second or more.
const SCROLLBACK = 100000;
let onScreen = 0; // characters in the spans of the screen

function show(text, kind)
{
    if (text === "") {
        return;
    }
    const span = document.createElement("span");
    span.className = kind;
    span.textContent = text.length > SCROLLBACK ? text.slice(-SCROLLBACK) : text;
    screen.insertBefore(span, line);
    onScreen += span.textContent.length;
    while (onScreen > SCROLLBACK) {
        const first = screen.firstElementChild;
        const excess = onScreen - SCROLLBACK;
        if (first.textContent.length <= excess) {
            onScreen -= first.textContent.length;
            first.remove();
        } else {
            first.textContent = first.textContent.slice(excess);
            onScreen -= excess;
        }
    }
}

function start()
{
    reads = [];
    shown = 0;
    decoder = new TextDecoder("gbk");
    ended = false;
    screen.querySelectorAll("span").forEach((span) => span.remove());
    onScreen = 0;
    line.value = "";
    $("stderr").textContent = "";
    silence($("note"));
    $("eof").disabled = false;
    $("again").disabled = false;
    step();
}

// Runs the program on the input so far and shows what it wrote that is new.
function step()
{
    let result;
    try {
        result = run(module, reads);
    } catch (e) { // a trap: the module stopped on a fault of its own
        say($("note"), "trapped", String(e));
        finish("stopped");
        return;
    }
    show(decoder.decode(result.stdout.subarray(shown), { stream: true }), "out");
    shown = result.stdout.length;
    $("stderr").textContent = new TextDecoder("gbk").decode(result.stderr);
    if (result.status === null) {
        screen.dataset.state = "waiting";
        say($("status"), "waiting");
        focusLine();
        showEnd();
        line.scrollIntoView({ block: "nearest" });
    } else {
        show(decoder.decode(), "out"); // a lead byte left at the end
        finish("exitStatus", String(result.status));
    }
}

// The program, compiled; or null, with the note saying what went wrong and
// what to do, and the buttons left disabled.
async function load(file)
{
    say($("status"), "loading");
    if (typeof WebAssembly !== "object") {
        return failed("noWebAssembly");
    }
    let bytes;
    try {
        const response = await fetch(file);
        if (!response.ok) {
            return failed("notFound", codeOf(file), String(response.status));
        }
        bytes = await response.arrayBuffer();
    } catch {
        return failed("unreachable");
    }
    try {
        // On this thread: a module of some 20 KB compiles in about a
        // millisecond, and WebAssembly.compile() would wait for another
        // thread, which on a busy machine comes tens of milliseconds later.
        return new WebAssembly.Module(bytes);
    } catch {
        return failed("notRunnable", codeOf(file));
    }
}

function failed(reason, ...values)
{
    const why = document.createElement("span");
    say(why, `loadFailure.${reason}`, ...values);
    say($("note"), "notLoaded", why);
    silence($("status"));
    return null;
}

// After one visit the page and its programs work with the network gone:
// sw.js keeps them. Browsers allow that only to a page from https: or from
// this computer.
async function keepOffline()
{
    try {
        await navigator.serviceWorker.register("sw.js");
        await navigator.serviceWorker.ready;
        say($("offline"), "offlineReady");
    } catch {
        say($("offline"), "offlineUnavailable", codeOf("https://"), codeOf("localhost"));
    }
}

function finish(...status)
{
    ended = true;
    screen.dataset.state = "ended";
    say($("status"), ...status);
    $("eof").disabled = true;
    showEnd();
    $("again").focus();
}

// Where the selection in the line starts and ends, as offsets in its text;
// both at its end if the selection is elsewhere.
function selection()
{
    const s = getSelection();
    if (s.rangeCount === 0 || !line.contains(s.anchorNode)) {
        return [line.value.length, line.value.length];
    }
    const range = s.getRangeAt(0);
    const offset = (node, at) => {
        const before = document.createRange();
        before.setStart(line, 0);
        before.setEnd(node, at);
        return Math.min(before.toString().length, line.value.length);
    };
    return [offset(range.startContainer, range.startOffset), offset(range.endContainer, range.endOffset)];
}

function setCaret(at)
{
    const range = document.createRange();
    if (line.firstChild) {
        range.setStart(line.firstChild, at);
    } else {
        range.setStart(line, 0);
    }
    getSelection().removeAllRanges();
    getSelection().addRange(range);
}

// The keyboard to the line, the caret where it was in the line or else at
// its end.
function focusLine()
{
    const inLine = line.contains(getSelection().anchorNode);
    line.focus();
    if (!inLine) {
        setCaret(line.value.length);
    }
}

// As on a console, the screen shows the end of what was written, however
// far it was scrolled back.
function showEnd()
{
    screen.scrollTop = screen.scrollHeight;
}

// Sends text, whole lines, one read a line, and echoes it as a terminal does.
function sendLines(text)
{
    const bytes = encode(text);
    let start = 0;
    for (let end = bytes.indexOf(0x0a); end !== -1; end = bytes.indexOf(0x0a, start)) {
        reads.push(bytes.subarray(start, end + 1));
        start = end + 1;
    }
    show(text, "echo");
}

// Drops the characters that have no GBK code, and says which they were.
function keepEncodable(text)
{
    const dropped = missing(text);
    if (dropped.length === 0) {
        return text;
    }
    const names = dropped.map((c) => `${c} (U+${c.codePointAt(0).toString(16).toUpperCase().padStart(4, "0")})`);
    say($("note"), "notEncodable", names);
    return without(dropped, text);
}

function without(dropped, text)
{
    return dropped.reduce((kept, c) => kept.replaceAll(c, ""), text);
}

// Leaves out of the line what has no GBK code; the caret stays where it was.
// Firefox types a character past U+FFFF as its two halves, an input event
// each: a first half just before the caret is left to wait for its second.
function dropUnencodable()
{
    const value = line.value;
    const [caret] = selection();
    const c = value.charCodeAt(caret - 1);
    const half = c >= 0xd800 && c < 0xdc00 ? value[caret - 1] : "";
    const before = value.slice(0, caret - half.length);
    const rest = before + value.slice(caret);
    const kept = keepEncodable(rest);
    if (kept !== rest) {
        const at = without(missing(before), before).length;
        line.value = kept.slice(0, at) + half + kept.slice(at);
        setCaret(at + half.length);
    }
}

function endOfInput()
{
    if (ended) {
        return;
    }
    // As on a terminal: the rest of the line is sent without a newline; on an
    // empty line the read returns nothing, the end of input.
    const text = keepEncodable(line.value);
    reads.push(encode(text));
    show(text, "echo");
    line.value = "";
    step();
}

// Pasted text: each full line is sent as if typed; the rest stays on the line.
function paste(text)
{
    const [start, end] = selection();
    const all = keepEncodable(line.value.slice(0, start) + text.replace(/\r\n?/g, "\n") + line.value.slice(end));
    const rest = all.lastIndexOf("\n") + 1;
    line.value = all.slice(rest);
    setCaret(line.value.length);
    if (rest > 0) {
        sendLines(all.slice(0, rest));
        step();
    }
}

function enter()
{
    sendLines(`${keepEncodable(line.value)}\n`);
    line.value = "";
    step();
}

line.addEventListener("keydown", (e) => {
    if (e.isComposing || ended) {
        return;
    }
    if (e.key === "Enter") {
        e.preventDefault();
        enter();
    } else if ((e.key.toLowerCase() === "d" || e.code === "KeyD") && e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        endOfInput();
    }
});
// An Enter that comes with no key of its own, as from some phones' keyboards;
// and nothing but text goes into the line.
line.addEventListener("beforeinput", (e) => {
    if (e.inputType === "insertParagraph" || e.inputType === "insertLineBreak") {
        e.preventDefault();
        if (!ended) {
            enter();
        }
    } else if (e.inputType.startsWith("format")) {
        e.preventDefault();
    }
});
line.addEventListener("input", (e) => {
    if (e.isComposing) {
        return;
    }
    // One text node at most, without the <br> that an emptied line may get.
    const nodes = line.childNodes;
    if (nodes.length > 1 || (nodes.length === 1 && nodes[0].nodeType !== Node.TEXT_NODE)) {
        const [caret] = selection();
        line.value = line.textContent;
        setCaret(caret);
    }
    dropUnencodable();
});
line.addEventListener("compositionend", dropUnencodable);
line.addEventListener("paste", (e) => {
    e.preventDefault();
    if (!ended) {
        paste(e.clipboardData.getData("text/plain"));
    }
});
line.addEventListener("drop", (e) => {
    e.preventDefault();
    if (!ended) {
        paste(e.dataTransfer.getData("text/plain"));
    }
});
$("eof").addEventListener("click", endOfInput);
$("again").addEventListener("click", start);
screen.addEventListener("click", () => {
    if (getSelection().isCollapsed && !ended) {
        focusLine();
    }
});

for (const link of document.querySelectorAll("#languages a")) {
    link.addEventListener("click", (e) => {
        if (e.button !== 0 || e.ctrlKey || e.shiftKey || e.altKey || e.metaKey) {
            return; // a new tab or window opens the link as it is
        }
        e.preventDefault();
        address.searchParams.set("lang", link.dataset.lang);
        history.replaceState(null, "", address);
        speak(link.dataset.lang);
        // Back to where the learner types, or starts the next run.
        if (module && ended) {
            $("again").focus();
        } else if (module) {
            focusLine();
        }
    });
}

// Opened from disk, the page cannot fetch its programs: it shows only how to
// serve it (index.html).
if (location.protocol === "file:") {
    document.documentElement.dataset.unserved = "";
} else {
    // Asked for first, to come while the page sets itself up.
    const loading = known ? load(`programs/${name}.wasm`) : null;
    for (const element of document.querySelectorAll("[data-text]")) {
        say(element, element.dataset.text);
    }
    listPrograms();
    if (known) {
        $("choose").hidden = true;
        $("session").hidden = false;
        $("name").textContent = name;
        say($("description"), `descriptions.${name}`);
        const windows = document.createElement("span");
        windows.lang = "en"; // a name, the same in every language
        windows.textContent = "Windows";
        say($("hint"), "hint", windows);
    } else if (name !== null) {
        say($("choose"), "noProgram", codeOf(name));
    }
    speak(language);
    if (known) {
        module = await loading;
        performance.mark("compiled");
        if (module) {
            start();
        }
    }
    keepOffline();
}
