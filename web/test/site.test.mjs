// The site in headless Chromium and headless Firefox, as a user runs it:
// each case types into a program's console and checks what the page shows
// against what the Linux build of the same program writes for the same bytes.
//
//   CONSOLE_SITE_DIR       the site (build/web/site, from cmake --workflow --preset web)
//   CONSOLE_LINUX_BIN_DIR  the Linux programs (build/dev/bin)
//   CONSOLE_BROWSERS       the browsers to run the cases in ("chromium firefox")
//   CHROMIUM, FIREFOX      their programs (/usr/bin/chromium, /usr/bin/firefox-esr)
//   CONSOLE_SCREENSHOT     if set, a PNG of a run in Chromium is written there
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { closeSync, cpSync, existsSync, mkdtempSync, openSync, readdirSync, readFileSync, rmSync, statSync,
         utimesSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, relative, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { after, afterEach, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";
import { programs } from "../programs.js";

const root = resolve(import.meta.dirname, "../..");
const site = resolve(root, process.env.CONSOLE_SITE_DIR ?? "build/web/site");
const linuxBin = resolve(root, process.env.CONSOLE_LINUX_BIN_DIR ?? "build/dev/bin");
const kinds = (process.env.CONSOLE_BROWSERS ?? "chromium firefox").split(/[\s,]+/).filter(Boolean);
const executables = {
    chromium: process.env.CHROMIUM ?? "/usr/bin/chromium",
    firefox: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
};

// Without these, every case would only time out.
const missingParts = [
    [join(site, "programs", "reverse_digits.wasm"),
     `no site in ${relative(root, site)}: build it first with cmake --workflow --preset web`],
    [join(linuxBin, "reverse_digits"),
     `no programs in ${relative(root, linuxBin)}: build them first with cmake --workflow --preset dev`],
    ...kinds.map((kind) => [executables[kind] ?? "",
                            `no browser ${kind} at ${executables[kind]} (CONSOLE_BROWSERS names the ones to use)`]),
].filter(([path]) => !existsSync(path)).map(([, why]) => why);
if (missingParts.length > 0) {
    throw new Error(missingParts.join("\n"));
}

let server;
let origin;
const profiles = [];
const scratch = mkdtempSync(join(tmpdir(), "site-test-"));

// Serves a folder as anyone would: python3 -m http.server, no special
// headers. Each server is an origin of its own, with its own service worker.
function serve(folder)
{
    const served = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", folder],
                         { stdio: ["ignore", "pipe", "ignore"] });
    return new Promise((ready, fail) => {
        let said = "";
        served.stdout.on("data", (data) => {
            said += data;
            const port = said.match(/port (\d+)/);
            if (port) {
                ready({ origin: `http://127.0.0.1:${port[1]}`, server: served });
            }
        });
        served.on("exit", (code) => fail(new Error(`http.server exited with status ${code}`)));
    });
}

before(async () => {
    ({ origin, server } = await serve(site));
});

after(() => {
    server?.kill();
    for (const profile of [scratch, ...profiles]) {
        rmSync(profile, { recursive: true, force: true });
    }
});

// A browser of a kind in a profile of its own, whose user prefers the
// languages given (as the Accept-Language header lists them).
async function launch(kind, languages)
{
    const profile = mkdtempSync(join(tmpdir(), "site-test-"));
    profiles.push(profile);
    const options = { executablePath: executables[kind], headless: true, userDataDir: profile };
    if (kind === "firefox") {
        return puppeteer.launch({ ...options, browser: "firefox",
                                  extraPrefsFirefox: { "intl.accept_languages": languages } });
    }
    const asRoot = process.getuid?.() === 0;
    return puppeteer.launch({
        ...options,
        browser: "chrome",
        args: [...(asRoot ? ["--no-sandbox"] : []), // the sandbox cannot start as root
               "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", `--accept-lang=${languages}`],
    });
}

// A browser for the cases of one describe(), with each page's requests and
// errors, and the pages of each case closed after it.
function browserFor(kind, languages)
{
    const b = { requests: [], errors: [], pages: [] };
    before(async () => {
        b.browser = await launch(kind, languages);
    });
    after(async () => {
        await b.browser?.close();
    });
    afterEach(async () => {
        await Promise.all(b.pages.splice(0).map((page) => page.close()));
    });
    b.newPage = async () => {
        const page = await b.browser.newPage();
        b.pages.push(page);
        page.on("request", (request) => b.requests.push({ url: request.url(), method: request.method() }));
        page.on("console", (message) => message.type() === "error" && b.errors.push(message.text()));
        page.on("pageerror", (error) => b.errors.push(String(error)));
        return page;
    };
    b.open = async (search, at = origin) => {
        const page = await b.newPage();
        await page.goto(`${at}/index.html${search}`);
        // The list, and then the console's first run, or no console.
        await page.waitForSelector("#programs li");
        await page.waitForFunction(() => document.getElementById("session").hidden ||
                                         document.getElementById("screen").dataset.state !== "loading");
        return page;
    };
    return b;
}

// The GBK bytes of text, from iconv.
function gbk(text)
{
    const r = spawnSync("iconv", ["-f", "UTF-8", "-t", "GBK"], { input: text });
    assert.equal(r.status, 0, `iconv: ${r.stderr}`);
    return r.stdout;
}

// What the Linux program writes for input, decoded by the page's own GBK
// decoder.
async function linux(page, program, input)
{
    // From a file: the program may end before it reads all of the input.
    const file = join(scratch, "input");
    writeFileSync(file, input);
    const fd = openSync(file);
    const r = spawnSync(join(linuxBin, program), { stdio: [fd, "pipe", "pipe"] });
    closeSync(fd);
    assert.equal(r.error, undefined, `${program}: ${r.error}`);
    const decode = (bytes) => page.evaluate((b) => new TextDecoder("gbk").decode(new Uint8Array(b)),
                                            [...bytes]);
    return { out: await decode(r.stdout), err: await decode(r.stderr), status: `exit status ${r.status}` };
}

// What the page shows: the screen with the echo of what was typed, the
// standard output alone, standard error and the status line.
function shown(page)
{
    return page.evaluate(() => {
        const text = (selector) => [...document.querySelectorAll(selector)].map((e) => e.textContent).join("");
        return {
            screen: text("#screen span"),
            out: text("#screen span.out"),
            err: document.getElementById("stderr").textContent,
            status: document.getElementById("status").textContent,
            state: document.getElementById("screen").dataset.state,
            line: document.getElementById("line").value,
            note: document.getElementById("note").textContent,
        };
    });
}

function focused(page)
{
    return page.evaluate(() => document.activeElement.id);
}

async function typeLine(page, text)
{
    await page.keyboard.type(text);
    await page.keyboard.press("Enter");
}

async function ctrlD(page)
{
    await page.keyboard.down("Control");
    await page.keyboard.press("d");
    await page.keyboard.up("Control");
}

// Pastes text at the line: puts it on the clipboard, then Ctrl-V. (Firefox
// gives a paste event made by the page no data.)
async function paste(page, text)
{
    await page.bringToFront(); // the clipboard is for the page in front
    await page.evaluate((text) => navigator.clipboard.writeText(text), text);
    await page.keyboard.down("Control");
    await page.keyboard.press("v");
    await page.keyboard.up("Control");
}

// Serves the site with three programs broken, each its own way: one missing,
// one not a module, one whose connection drops.
function serveBroken()
{
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                    ".webmanifest": "application/manifest+json", ".png": "image/png" };
    const broken = {
        "/programs/reverse_digits.wasm": (request, response) => response.writeHead(404).end(),
        "/programs/digit_sum.wasm": (request, response) => response.end("not a module"),
        "/programs/swap_pair.wasm": (request) => request.socket.destroy(),
    };
    const served = createServer((request, response) => {
        const path = new URL(request.url, "http://localhost").pathname;
        if (broken[path]) {
            broken[path](request, response);
        } else if (existsSync(join(site, path))) {
            response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream" });
            response.end(readFileSync(join(site, path)));
        } else {
            response.writeHead(404).end();
        }
    });
    return new Promise((ready) => {
        served.listen(0, "127.0.0.1", () => ready({ origin: `http://127.0.0.1:${served.address().port}`, server: served }));
    });
}

// What the page shows of a program that did not load, once it has said so.
async function notLoaded(b, search, at)
{
    const page = await b.newPage();
    await page.goto(`${at}/index.html${search}`);
    await page.waitForFunction(() => document.getElementById("note").textContent !== "");
    return {
        page,
        note: await page.$eval("#note", (e) => e.textContent),
        code: await page.$eval("#note", (e) => [...e.querySelectorAll("code")].map((c) => c.textContent)),
        disabled: await page.$$eval("button", (buttons) => buttons.map((e) => e.disabled)),
        state: (await shown(page)).state,
        texts: await pageTexts(page),
    };
}

// Until the page is kept for use offline: its service worker controls it.
async function keptOffline(page)
{
    await page.waitForFunction(async () => {
        await navigator.serviceWorker.ready;
        return navigator.serviceWorker.controller !== null;
    }, { polling: 100 });
}

// The page shows exactly what the Linux program writes for input.
async function expectLinux(page, program, input)
{
    const now = await shown(page);
    const want = await linux(page, program, input);
    assert.equal(now.out, want.out);
    assert.equal(now.err, want.err);
    assert.equal(now.status, want.status);
    return now;
}

// The last line on the screen, and whether it is in view: inside the
// screen's scrolled box and inside the window.
function endOfScreen(page)
{
    return page.evaluate(() => {
        const screen = document.getElementById("screen");
        const line = document.getElementById("line");
        const last = screen.dataset.state === "waiting" ? line : [...screen.querySelectorAll("span")].at(-1);
        const box = [...last.getClientRects()].at(-1);
        const frame = screen.getBoundingClientRect();
        return {
            text: screen.dataset.state === "waiting" ? line.value : last.textContent.split("\n").at(-1),
            scrolled: screen.scrollHeight > screen.clientHeight,
            inView: box.top >= frame.top && box.bottom <= frame.bottom + 1 && box.top >= 0 &&
                    box.bottom <= window.innerHeight + 1,
        };
    });
}

// Every text the page shows or names its parts with, outside what is
// exempt from its language: the programs' names (code), the programs'
// output (the screen and standard error) and what is marked as another
// language (the name of the other language in the switch).
function pageTexts(page)
{
    return page.evaluate(() => {
        const own = document.documentElement.lang;
        const exempt = (element) => element.closest("code, #screen, #stderr") ||
                                    element.closest("[lang]").lang !== own;
        const texts = [document.title.replace(document.getElementById("name").textContent, "")];
        const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            const element = node.parentElement;
            if (node.data.trim() !== "" && element.checkVisibility() && !exempt(element)) {
                texts.push(node.data.trim());
            }
        }
        for (const element of document.body.querySelectorAll("*")) {
            for (const name of ["title", "aria-label", "placeholder", "alt"]) {
                if (element.hasAttribute(name) && element.checkVisibility() && !exempt(element)) {
                    texts.push(element.getAttribute(name));
                }
            }
        }
        return texts;
    });
}

// In Chinese, no English word: Latin letters only in single letters (the x
// of a formula), GBK and the Ctrl of a key.
function englishIn(texts)
{
    return texts.flatMap((text) => text.match(/[A-Za-z]{2,}/g) ?? []).filter((w) => w !== "GBK" && w !== "Ctrl");
}

// In English, nothing Chinese: no CJK character or punctuation, no
// fullwidth form.
function chineseIn(texts)
{
    return texts.filter((text) => /[\u2e80-\u9fff\uff00-\uffef]/u.test(text));
}

// The page in each of its states: the list, a console waiting with a note
// and then ended, and a program that does not exist; with the language
// that each was shown in.
async function everyState(b, lang = "")
{
    const states = [];
    const record = async (what, page) => {
        states.push({ what, lang: await page.evaluate(() => document.documentElement.lang),
                      texts: await pageTexts(page) });
    };
    await record("the list", await b.open(`?${lang}`));
    const page = await b.open(`?program=char_codes${lang && "&"}${lang}`);
    await page.keyboard.type("😀");
    await record("a note, waiting", page);
    await typeLine(page, "A");
    await record("ended", page);
    await record("no such program", await b.open(`?program=nosuch${lang && "&"}${lang}`));
    return states;
}

function expectChinese(states)
{
    for (const { what, lang, texts } of states) {
        assert.equal(lang, "zh-CN", what);
        assert.deepEqual(englishIn(texts), [], `${what}: ${texts.join(" | ")}`);
        assert.ok(chineseIn(texts).length > 0, what);
    }
}

function expectEnglish(states)
{
    for (const { what, lang, texts } of states) {
        assert.equal(lang, "en", what);
        assert.deepEqual(chineseIn(texts), [], what);
        assert.ok(englishIn(texts).length > 0, what);
    }
}

// A school's slow network brings the whole site in one go, as a server sends
// it: each file compressed with gzip at its usual level.
test("the site is under 100 KB as a server sends it compressed", () => {
    const files = readdirSync(site, { recursive: true }).filter((file) => statSync(join(site, file)).isFile());
    const sent = files.reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file))).length, 0);
    assert.ok(sent < 100000, `${sent} bytes in ${files.length} files`);
    assert.ok(files.length >= 15 + 8, `${files.length} files`);
});

for (const kind of kinds) {
    describe(kind, () => {
        const b = browserFor(kind, "en-US,en");

        describe("a console per program", () => {
            test("reverse_digits: the prompt, then 123 gives 321; Enter on Run again starts afresh", async (t) => {
                // Milliseconds from the start of the page's loading to the prompt on
                // the screen: a first load, then four more with the files cached.
                const times = [];
                let page;
                for (let i = 0; i < 5; i++) {
                    page = await b.newPage();
                    await page.goto(`${origin}/index.html?program=reverse_digits`);
                    const shownAt = await page.waitForFunction(
                        () => document.getElementById("screen").textContent === "请输入一个数：" && performance.now(),
                        { polling: "raf" });
                    times.push(Math.round(await shownAt.jsonValue()));
                }
                const cached = times.slice(1).sort((a, b) => a - b);
                t.diagnostic(`first prompt after ${times[0]} ms on a first load, ` +
                             `${(cached[1] + cached[2]) / 2} ms (median) with the files cached`);
                assert.equal((await shown(page)).state, "waiting");
                assert.equal(await focused(page), "line");

                await typeLine(page, "123");
                const now = await expectLinux(page, "reverse_digits", "123\n");
                assert.equal(now.screen, "请输入一个数：123\n逆序数为：321");
                assert.equal(now.status, "exit status 0");
                assert.equal(await focused(page), "again");
                if (process.env.CONSOLE_SCREENSHOT && kind === "chromium") {
                    await page.setViewport({ width: 900, height: 560 });
                    await page.evaluate(() => window.scrollTo(0, 0));
                    await page.screenshot({ path: process.env.CONSOLE_SCREENSHOT });
                }

                await page.keyboard.press("Enter");
                const afresh = await shown(page);
                assert.equal(afresh.state, "waiting");
                assert.equal(afresh.screen, "请输入一个数：");
                assert.equal(await focused(page), "line");
            });

            test("swap_pair: each prompt before its read", async () => {
                const page = await b.open("?program=swap_pair");
                assert.equal((await shown(page)).screen, "请输入m的值：\n");
                await typeLine(page, "3");
                const between = await shown(page);
                assert.equal(between.screen, "请输入m的值：\n3\n请输入n的值：\n");
                assert.equal(between.state, "waiting");
                await typeLine(page, "5");
                const now = await expectLinux(page, "swap_pair", "3\n5\n");
                assert.equal(now.screen, "请输入m的值：\n3\n请输入n的值：\n5\nm和n交换后的值：5和3");
            });

            test("int_frac: a real number", async () => {
                const page = await b.open("?program=int_frac");
                await typeLine(page, "-3.75");
                const now = await expectLinux(page, "int_frac", "-3.75\n");
                assert.equal(now.out, "请输入一个数字：整数部分-3,小数部分-0.750000");
            });

            test("char_codes: 中 is sent as its GBK bytes, of which the program reads D6", async () => {
                const page = await b.open("?program=char_codes");
                await typeLine(page, "中");
                const now = await expectLinux(page, "char_codes", gbk("中\n"));
                // The first byte, D6, is the char -42.
                assert.equal(now.screen, "中\n十进制-42八进制37777777726十六进制ffffffd6");
            });

            test("digit_sum: letters are a failed read, with its error line and status 1", async () => {
                const page = await b.open("?program=digit_sum");
                await typeLine(page, "abc");
                const now = await expectLinux(page, "digit_sum", "abc\n");
                assert.equal(now.status, "exit status 1");
                assert.match(now.err, /^.+\n$/);
            });

            test("lower_letter: end of input by Ctrl-D and by the button", async () => {
                const page = await b.open("?program=lower_letter");
                await ctrlD(page);
                const first = await expectLinux(page, "lower_letter", "");
                assert.equal(first.state, "ended");
                assert.equal(await focused(page), "again");

                await page.click("#again");
                assert.equal((await shown(page)).screen, "请输入一个大写字母：");
                await page.click("#eof");
                assert.deepEqual(await shown(page), first);
            });

            test("reverse_digits: Ctrl-D sends the rest of a line; a second one ends the input", async () => {
                const page = await b.open("?program=reverse_digits");
                await page.keyboard.type("12");
                await ctrlD(page);
                assert.equal((await shown(page)).state, "waiting"); // the number may go on
                await ctrlD(page);
                const now = await expectLinux(page, "reverse_digits", "12");
                assert.equal(now.screen, "请输入一个数：12逆序数为：210");
            });

            test("reverse_digits: Backspace edits the line before it is sent", async () => {
                const page = await b.open("?program=reverse_digits");
                await page.keyboard.type("1245");
                await page.keyboard.press("Backspace");
                await page.keyboard.press("Backspace");
                await typeLine(page, "3");
                const now = await expectLinux(page, "reverse_digits", "123\n");
                assert.equal(now.screen, "请输入一个数：123\n逆序数为：321");
            });

            test("char_codes: a character with no GBK code is not typed, and the note says so", async () => {
                const page = await b.open("?program=char_codes");
                await page.keyboard.type("😀A");
                const before = await shown(page);
                assert.equal(before.line, "A");
                assert.equal(before.note, "No GBK code, not typed: 😀 (U+1F600)");
                await page.keyboard.press("Enter");
                const now = await expectLinux(page, "char_codes", "A\n");
                assert.equal(now.screen, "A\n十进制65八进制101十六进制41");
            });

            test("lower_letter: a character left out mid-line leaves the caret where it was", async () => {
                const page = await b.open("?program=lower_letter");
                await page.keyboard.type("12");
                await page.keyboard.press("ArrowLeft");
                await page.keyboard.type("😀9");
                assert.equal((await shown(page)).line, "192");
            });

            test("run again starts the program afresh", async () => {
                const page = await b.open("?program=hours_minutes");
                await typeLine(page, "125");
                await page.click("#again");
                const now = await shown(page);
                assert.equal(now.state, "waiting");
                assert.equal(now.screen, now.out);
                assert.equal(now.err, "");
                await typeLine(page, "59");
                await expectLinux(page, "hours_minutes", "59\n");
            });
        });

        describe("pasted text", () => {
            test("many lines each reach the program, the rest stays on the line", async () => {
                const page = await b.open("?program=swap_pair");
                await paste(page, "3\r\n5\n7");
                const now = await expectLinux(page, "swap_pair", "3\n5\n7");
                assert.equal(now.screen, "请输入m的值：\n3\n5\n请输入n的值：\nm和n交换后的值：5和3");
                assert.equal(now.line, "7");
            });

            test("a megabyte of lines: none is lost, the page still answers, the screen keeps the last 100,000 characters", async () => {
                const page = await b.open("?program=swap_pair");
                const lines = Array.from({ length: 200000 }, (_, i) => `${i + 3}`);
                const text = `3\n5\n${lines.join("\n")}\n`;
                assert.ok(text.length > 1 << 20);
                await paste(page, text);
                const now = await shown(page);
                const want = await linux(page, "swap_pair", text);
                assert.equal(now.err, want.err);
                assert.equal(now.status, want.status);
                // What a console with that scrollback shows: the first prompt, all of
                // the paste's echo, the second prompt and the result.
                const [first, second] = want.out.split(/(?<=\n)/);
                const screen = first + text + want.out.slice(first.length);
                assert.ok(second.length > 0);
                assert.equal(now.screen, screen.slice(-100000));
                // The page still answers: a run again shows the prompt.
                await page.click("#again");
                assert.equal((await shown(page)).screen, first);
            });
        });

        describe("the end of the screen is in view", () => {
            test("when a run ends after a paste that scrolled the screen", async () => {
                const page = await b.open("?program=digit_sum");
                await paste(page, `${"\n".repeat(80)}123\n`);
                const now = await expectLinux(page, "digit_sum", `${"\n".repeat(80)}123\n`);
                const answer = now.screen.split("\n").at(-1);
                assert.match(answer, /6$/);
                assert.deepEqual(await endOfScreen(page), { text: answer, scrolled: true, inView: true });
                assert.equal(await focused(page), "again");
            });

            test("when a run waits, and when it ends, after the screen was scrolled back", async () => {
                const page = await b.open("?program=swap_pair");
                for (let i = 0; i < 40; i++) {
                    await page.keyboard.press("Enter");
                }
                await typeLine(page, "3");
                await page.keyboard.type("5");
                assert.deepEqual(await endOfScreen(page), { text: "5", scrolled: true, inView: true });
                // As a learner scrolls back: after the browser has brought the
                // typed text into view, which Firefox may do a frame later.
                await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
                await page.evaluate(() => { document.getElementById("screen").scrollTop = 0; });
                assert.equal((await endOfScreen(page)).inView, false);

                await page.keyboard.press("Enter");
                await expectLinux(page, "swap_pair", `${"\n".repeat(40)}3\n5\n`);
                assert.deepEqual(await endOfScreen(page), { text: "m和n交换后的值：5和3", scrolled: true, inView: true });
                assert.equal(await focused(page), "again");
            });
        });

        test("every control shows where the keyboard is", async () => {
            const page = await b.open("?program=reverse_digits");
            // From the first control of the page, reached by the keyboard, Tab
            // by Tab to the last.
            await page.focus("#languages a");
            await page.keyboard.press("Tab");
            await page.keyboard.down("Shift");
            await page.keyboard.press("Tab");
            await page.keyboard.up("Shift");
            const seen = [];
            for (let i = 0; i < 40; i++) {
                const mark = await page.evaluate(() => {
                    const element = document.activeElement;
                    // The line's mark is the screen's frame.
                    const style = getComputedStyle(element.id === "line" ? element.parentElement : element);
                    return { control: element.id || element.textContent,
                             outline: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 };
                });
                seen.push(mark);
                if (mark.control === "again") {
                    break;
                }
                await page.keyboard.press("Tab");
            }
            assert.deepEqual(seen.map((s) => s.control),
                             ["中文", "English", ...programs, "line", "eof", "again"]);
            assert.deepEqual(seen.filter((s) => !s.outline), []);
        });

        describe("languages", () => {
            test("an English browser gets the page in English", async () => {
                expectEnglish(await everyState(b));
            });

            test("lang=zh in the address gives it in Chinese, with no English word", async () => {
                expectChinese(await everyState(b, "lang=zh"));
            });

            test("the switch changes the language in place and keeps it in the address and the links", async () => {
                const page = await b.open("?program=swap_pair");
                await typeLine(page, "3");
                const before = await shown(page);
                assert.equal(before.status, "waiting for input");

                await page.click("#languages a[lang=zh-CN]");
                const now = await shown(page);
                assert.equal(now.status, "等待输入");
                assert.equal(now.screen, before.screen);
                assert.equal(await page.evaluate(() => location.search), "?program=swap_pair&lang=zh");
                assert.equal(await page.title(), "swap_pair · GBK 控制台");
                assert.deepEqual(englishIn(await pageTexts(page)), []);
                await page.click("#line");
                await typeLine(page, "5");
                assert.equal((await shown(page)).status, "退出状态 0");

                await Promise.all([page.waitForNavigation(), page.click("#programs a[data-program=digit_sum]")]);
                await page.waitForSelector("#screen[data-state=waiting]");
                assert.equal(await page.evaluate(() => location.search), "?program=digit_sum&lang=zh");
                assert.equal(await page.$eval("#again", (e) => e.textContent), "重新运行");

                await page.click("#languages a[lang=en]");
                assert.equal(await page.evaluate(() => location.search), "?program=digit_sum&lang=en");
                assert.equal(await page.$eval("#again", (e) => e.textContent), "Run again");
                await page.reload();
                await page.waitForSelector("#screen[data-state=waiting]");
                assert.deepEqual(chineseIn(await pageTexts(page)), []);
            });
        });

        describe("with Chinese as the browser's language", () => {
            const zh = browserFor(kind, "zh-CN,zh,en");

            test("the page is in Chinese, with no English word", async () => {
                expectChinese(await everyState(zh));
            });

            test("lang=en in the address gives it in English, with nothing Chinese outside the screen", async () => {
                expectEnglish(await everyState(zh, "lang=en"));
            });

            test("reports no error in any page", () => {
                assert.deepEqual(zh.errors, []);
            });
        });

        describe("the page guides the hand", () => {
            test("a hint by the screen says where to type, that Enter sends the line and how to end the input", async () => {
                for (const [lang, enter] of [["en", "Enter"], ["zh", "回车键"]]) {
                    const page = await b.open(`?program=reverse_digits&lang=${lang}`);
                    const hint = await page.$eval("#hint", (e) => e.checkVisibility() && e.textContent);
                    for (const word of [enter, "Ctrl-D", "Ctrl-Z", "Windows"]) {
                        assert.ok(hint.includes(word), `${lang}: ${word} in ${hint}`);
                    }
                    // The line says what it is for, to a screen reader too.
                    assert.equal(await page.$eval("#line", (e) => document.getElementById(
                        e.getAttribute("aria-describedby")).textContent), hint);
                }
            });

            test("after the language switch the keyboard is on the line, and after a run on Run again", async () => {
                const page = await b.open("?program=swap_pair");
                await page.click("#languages a[lang=zh-CN]");
                assert.equal(await focused(page), "line");
                await typeLine(page, "3"); // no click on the screen first
                assert.equal((await shown(page)).screen, "请输入m的值：\n3\n请输入n的值：\n");
                await typeLine(page, "5");
                await page.click("#languages a[lang=en]");
                assert.equal(await focused(page), "again");
                await page.keyboard.press("Enter");
                assert.equal(await focused(page), "line");
                await page.click("#again"); // by the mouse, while a run waits
                assert.equal(await focused(page), "line");
                await typeLine(page, "7");
                assert.equal((await shown(page)).screen, "请输入m的值：\n7\n请输入n的值：\n");
            });

            // 300 digits, and then ideographs (two bytes each in GBK), typed on
            // a screen 400 pixels wide, as on a phone.
            test("a long line wraps on the screen while it is typed, all of it in view, and is sent whole", async () => {
                const page = await b.newPage();
                await page.setViewport({ width: 400, height: 800 });
                await page.goto(`${origin}/index.html?program=char_codes`);
                await page.waitForSelector("#screen[data-state=waiting]");
                const text = `${"1234567890".repeat(30)}${"中文".repeat(40)}`;
                await page.keyboard.type(text);
                const layout = await page.evaluate(() => {
                    const screen = document.getElementById("screen");
                    const line = document.getElementById("line");
                    const frame = screen.getBoundingClientRect();
                    const rows = [...line.getClientRects()];
                    return {
                        value: line.value,
                        rows: rows.length,
                        inside: rows.every((r) => r.left >= frame.left && r.right <= frame.right + 1),
                        wide: screen.scrollWidth <= screen.clientWidth,
                    };
                });
                assert.equal(layout.value, text);
                assert.ok(layout.rows > 10, `${layout.rows} rows`);
                assert.ok(layout.inside && layout.wide, JSON.stringify(layout));
                assert.deepEqual(await endOfScreen(page), { text, scrolled: false, inView: true });
                await page.keyboard.press("Enter");
                await expectLinux(page, "char_codes", gbk(`${text}\n`));
            });
        });

        describe("the site", () => {
            test("lists the fifteen programs, each with its description", async () => {
                const page = await b.open("");
                const items = await page.$$eval("#programs li", (list) => list.map((li) => li.textContent));
                assert.equal(items.length, 15);
                for (const item of items) {
                    assert.match(item, /^[a-z_]+ \S.*$/);
                }
                assert.equal(await page.$eval("#session", (e) => e.checkVisibility()), false);
            });

            test("encodes the ideographs, the fullwidth forms and the punctuation of GBK as iconv does", async () => {
                const page = await b.open("");
                const ranges = [[0x3000, 0x3003], [0x4e00, 0x9fa5], [0xff01, 0xff5e]];
                let text = "";
                for (const [first, last] of ranges) {
                    for (let c = first; c <= last; c++) {
                        text += String.fromCharCode(c);
                    }
                }
                const bytes = await page.evaluate(async (text) => {
                    const { encode } = await import("./gbk.js");
                    return [...encode(text)];
                }, text);
                assert.deepEqual(Buffer.from(bytes), gbk(text));
            });

            test("reports no error in any page", () => {
                assert.deepEqual(b.errors, []);
            });

            test("asks nothing of any other server", () => {
                assert.ok(b.requests.length > 0);
                for (const request of b.requests.filter((r) => !r.url.startsWith("data:"))) {
                    assert.equal(new URL(request.url).origin, origin, request.url);
                    assert.equal(request.method, "GET", request.url);
                }
            });
        });
    });

    describe(`${kind}: a program that does not load`, () => {
        const b = browserFor(kind, "zh-CN,zh,en");
        let broken;
        before(async () => {
            broken = await serveBroken();
        });
        after(() => broken?.server.close());

        // Why, and what to do, in the page's language; never the browser's words.
        const cases = [
            ["reverse_digits", "missing", /服务器上没有文件.*404.*重新加载网页/, /has no file .* \(status 404\)\. Reload/],
            ["digit_sum", "not a module", /不是这个浏览器能运行的程序.*重新加载网页/, /is not a program this browser can run\. Reload/],
            ["swap_pair", "dropped", /服务器没有响应.*检查网络连接/, /the server did not answer\. Check the network/],
        ];
        for (const [program, how, zh, en] of cases) {
            test(`${program}, ${how}: the note says why and what to do, both buttons disabled`, async () => {
                const inChinese = await notLoaded(b, `?program=${program}`, broken.origin);
                assert.match(inChinese.note, zh);
                assert.deepEqual(englishIn(inChinese.texts), [], inChinese.texts.join(" | "));
                assert.deepEqual(inChinese.disabled, [true, true]);
                assert.equal(inChinese.state, "loading");
                if (how !== "dropped") {
                    assert.deepEqual(inChinese.code, [`programs/${program}.wasm`]);
                }
                await inChinese.page.click("#languages a[lang=en]");
                const note = await inChinese.page.$eval("#note", (e) => e.textContent);
                assert.match(note, en);
                assert.match(note, /^The program could not be loaded: /);
                assert.deepEqual(await inChinese.page.$$eval("button", (all) => all.map((e) => e.disabled)), [true, true]);
            });
        }
    });

    describe(`${kind}: opened from disk`, () => {
        const b = browserFor(kind, "en-US,en");

        test("the page says in both languages that it must be served, and how", async () => {
            const page = await b.newPage();
            await page.goto(`file://${site}/index.html?program=reverse_digits`);
            const seen = await page.evaluate(() => ({
                note: [...document.querySelectorAll("#unserved p")].map((p) => p.checkVisibility() && p.textContent),
                page: [...document.querySelectorAll("nav, main")].some((e) => e.checkVisibility()),
            }));
            const command = "python3 -m http.server -d build/web/site";
            assert.equal(seen.note.length, 2);
            for (const [i, says] of [/网页服务器/, /must be opened from a web server/].entries()) {
                const note = seen.note[i];
                assert.match(note, says);
                assert.ok(note.includes(command), note);
            }
            assert.equal(seen.page, false);
        });
    });

    describe(`${kind}: offline, after one visit`, () => {
        const b = browserFor(kind, "en-US,en");
        let served;
        before(async () => {
            served = await serve(site);
        });
        after(() => served?.server.kill());

        test("with the server gone, the page reloads and every program runs", async () => {
            const page = await b.open("?program=reverse_digits", served.origin);
            await keptOffline(page);
            assert.match(await page.$eval("#offline", (e) => e.textContent), /works without the network/);
            served.server.kill();
            await new Promise((gone) => served.server.once("exit", gone));

            await page.reload();
            await page.waitForSelector("#screen[data-state=waiting]");
            await typeLine(page, "123");
            assert.equal((await shown(page)).screen, "请输入一个数：123\n逆序数为：321");
            for (const program of programs) {
                await page.goto(`${served.origin}/index.html?program=${program}&lang=zh`);
                await page.waitForFunction(() => document.getElementById("screen").dataset.state !== "loading");
                const now = await shown(page);
                const want = await linux(page, program, "");
                assert.equal(now.note, "", program);
                assert.ok(want.out.startsWith(now.out), `${program}: ${now.out}`);
            }
        });
    });

    describe(`${kind}: a new build`, () => {
        const b = browserFor(kind, "en-US,en");
        const copy = mkdtempSync(join(tmpdir(), "site-test-"));
        profiles.push(copy);
        let served;
        before(async () => {
            cpSync(site, copy, { recursive: true });
            served = await serve(copy);
        });
        after(() => served?.server.kill());

        test("replaces the cache the page was kept in, and the page shows the new build", async () => {
            const page = await b.open("?program=digit_sum", served.origin);
            await keptOffline(page);
            const caches = () => page.evaluate(() => caches.keys());
            const [old] = await caches();

            // The build again, with a text changed: sw.js as the build writes it.
            const texts = join(copy, "texts.js");
            writeFileSync(texts, readFileSync(texts, "utf8").replace('title: "GBK console"', 'title: "GBK console 2"'));
            const files = JSON.parse(readFileSync(join(copy, "sw.js"), "utf8").match(/const files = (\[.*\]);/)[1]);
            const r = spawnSync("cmake", [`-DSITE=${copy}`, `-DFILES=${files.join("|")}`,
                                          `-DTEMPLATE=${join(root, "web/sw.js")}`, "-P", join(root, "web/worker.cmake")]);
            assert.equal(r.status, 0, String(r.stderr));
            // Built later than the second the server last said: it dates files
            // to the second, and the browser asks whether sw.js changed since.
            const later = new Date(Date.now() + 5000);
            utimesSync(join(copy, "sw.js"), later, later);

            // The visit after finds the new sw.js, which takes over once it has
            // kept every file. When the browser looks for it is its own choice:
            // the page asks it to look now.
            await page.reload();
            await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
            await page.waitForFunction((old) => caches.keys().then((all) => all.length === 1 && all[0] !== old),
                                       { polling: 100, timeout: 60000 }, old);
            await page.reload();
            await page.waitForSelector("#screen[data-state=waiting]");
            assert.equal(await page.title(), "digit_sum · GBK console 2");
            assert.equal((await caches()).length, 1);
        });
    });

    describe(`${kind}: on a phone's home screen`, () => {
        const b = browserFor(kind, "en-US,en");

        test("each language has a manifest whose icons load at the sizes it gives", async () => {
            const page = await b.open("?program=reverse_digits");
            for (const [lang, name] of [["en", "GBK console"], ["zh", "GBK 控制台"]]) {
                await page.click(`#languages a[data-lang=${lang}]`);
                const manifest = await page.evaluate(async () => {
                    const link = document.querySelector("link[rel=manifest]");
                    const json = await (await fetch(link.href)).json();
                    const icons = await Promise.all(json.icons.map(async (icon) => {
                        const image = new Image();
                        image.src = new URL(icon.src, link.href).href;
                        await image.decode();
                        return { sizes: icon.sizes, loaded: `${image.naturalWidth}x${image.naturalHeight}` };
                    }));
                    return { ...json, icons, start: new URL(json.start_url, link.href).href, scope: new URL(json.scope, link.href).href };
                });
                assert.equal(manifest.name, name);
                assert.equal(manifest.display, "standalone");
                assert.ok(manifest.start.startsWith(manifest.scope), manifest.start);
                assert.ok(manifest.start.endsWith(`lang=${lang}`), manifest.start);
                for (const icon of manifest.icons) {
                    assert.equal(icon.loaded, icon.sizes);
                }
                assert.ok(manifest.icons.some((icon) => icon.sizes === "512x512"));
            }
            if (kind === "chromium") { // which says what would keep a phone from installing the page
                await keptOffline(page);
                const session = await page.createCDPSession();
                assert.deepEqual((await session.send("Page.getInstallabilityErrors")).installabilityErrors, []);
            }
        });

        test("reports no error in any page", () => {
            assert.deepEqual(b.errors, []);
        });
    });
}
