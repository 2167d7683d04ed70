// The site in headless Chromium, as a user runs it: each case types into a
// program's console and checks what the page shows against what the Linux
// build of the same program writes for the same bytes.
//
//   CONSOLE_SITE_DIR       the site (build/web/site)
//   CONSOLE_LINUX_BIN_DIR  the Linux programs (build/dev/bin)
//   CHROMIUM               the browser (/usr/bin/chromium)
//   CONSOLE_SCREENSHOT     if set, a PNG of a run is written there
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import { closeSync, mkdtempSync, openSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import { chromium } from "playwright-core";

const root = resolve(import.meta.dirname, "../..");
const site = resolve(root, process.env.CONSOLE_SITE_DIR ?? "build/web/site");
const linuxBin = resolve(root, process.env.CONSOLE_LINUX_BIN_DIR ?? "build/dev/bin");

let server;
let origin;
let profile;
let browser;
const requests = [];
const errors = [];

// Serves the site as anyone would: python3 -m http.server, no special headers.
function serve()
{
    server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "-d", site],
                   { stdio: ["ignore", "pipe", "ignore"] });
    return new Promise((ready, fail) => {
        let said = "";
        server.stdout.on("data", (data) => {
            said += data;
            const port = said.match(/port (\d+)/);
            if (port) {
                ready(`http://127.0.0.1:${port[1]}`);
            }
        });
        server.on("exit", (code) => fail(new Error(`http.server exited with status ${code}`)));
    });
}

before(async () => {
    origin = await serve();
    profile = mkdtempSync(join(tmpdir(), "site-test-"));
    const asRoot = process.getuid?.() === 0;
    browser = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        chromiumSandbox: !asRoot, // --no-sandbox only as root, where the sandbox cannot start
        args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync"],
    });
    browser.on("request", (request) => requests.push(request));
    browser.on("console", (message) => message.type() === "error" && errors.push(message.text()));
    browser.on("weberror", (error) => errors.push(String(error.error())));
});

after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) {
        rmSync(profile, { recursive: true, force: true });
    }
});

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
    const file = join(profile, "input");
    writeFileSync(file, input);
    const fd = openSync(file);
    const r = spawnSync(join(linuxBin, program), { stdio: [fd, "pipe", "pipe"] });
    closeSync(fd);
    assert.equal(r.error, undefined, `${program}: ${r.error}`);
    const decode = (bytes) => page.evaluate((b) => new TextDecoder("gbk").decode(new Uint8Array(b)),
                                            [...bytes]);
    return { out: await decode(r.stdout), err: await decode(r.stderr), status: `exit status ${r.status}` };
}

async function open(program)
{
    const page = await browser.newPage();
    await page.goto(`${origin}/index.html?program=${program}`);
    await page.waitForSelector("#screen:is([data-state=waiting], [data-state=ended])", { state: "attached" });
    return page;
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

async function typeLine(page, text)
{
    await page.keyboard.type(text);
    await page.keyboard.press("Enter");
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

describe("a console per program", () => {
    test("reverse_digits: the prompt, then 123 gives 321", async (t) => {
        // Milliseconds from the start of the page's loading to the prompt on
        // the screen: a first load, then four more with the files cached.
        const times = [];
        let page;
        for (let i = 0; i < 5; i++) {
            await page?.close();
            page = await browser.newPage();
            await page.goto(`${origin}/index.html?program=reverse_digits`);
            const shownAt = await page.waitForFunction(
                () => document.getElementById("screen").textContent === "请输入一个数：" && performance.now(),
                null, { polling: "raf" });
            times.push(Math.round(await shownAt.jsonValue()));
        }
        const cached = times.slice(1).sort((a, b) => a - b);
        t.diagnostic(`first prompt after ${times[0]} ms on a first load, ` +
                     `${(cached[1] + cached[2]) / 2} ms (median) with the files cached`);
        assert.equal((await shown(page)).state, "waiting");
        assert.equal(await page.evaluate(() => document.activeElement.id), "line");

        await typeLine(page, "123");
        const now = await expectLinux(page, "reverse_digits", "123\n");
        assert.equal(now.screen, "请输入一个数：123\n逆序数为：321");
        assert.equal(now.status, "exit status 0");
        if (process.env.CONSOLE_SCREENSHOT) {
            await page.setViewportSize({ width: 900, height: 560 });
            await page.screenshot({ path: process.env.CONSOLE_SCREENSHOT });
        }
    });

    test("swap_pair: each prompt before its read", async () => {
        const page = await open("swap_pair");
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
        const page = await open("int_frac");
        await typeLine(page, "-3.75");
        const now = await expectLinux(page, "int_frac", "-3.75\n");
        assert.equal(now.out, "请输入一个数字：整数部分-3,小数部分-0.750000");
    });

    test("char_codes: 中 is sent as its GBK bytes, of which the program reads D6", async () => {
        const page = await open("char_codes");
        await typeLine(page, "中");
        const now = await expectLinux(page, "char_codes", gbk("中\n"));
        // The first byte, D6, is the char -42.
        assert.equal(now.screen, "中\n十进制-42八进制37777777726十六进制ffffffd6");
    });

    test("digit_sum: letters are a failed read, with its error line and status 1", async () => {
        const page = await open("digit_sum");
        await typeLine(page, "abc");
        const now = await expectLinux(page, "digit_sum", "abc\n");
        assert.equal(now.status, "exit status 1");
        assert.match(now.err, /^.+\n$/);
    });

    test("lower_letter: end of input by Ctrl-D and by the button", async () => {
        const page = await open("lower_letter");
        await page.keyboard.press("Control+d");
        const first = await expectLinux(page, "lower_letter", "");
        assert.equal(first.state, "ended");

        await page.click("#again");
        assert.equal((await shown(page)).screen, "请输入一个大写字母：");
        await page.click("#eof");
        assert.deepEqual(await shown(page), first);
    });

    test("reverse_digits: Ctrl-D sends the rest of a line; a second one ends the input", async () => {
        const page = await open("reverse_digits");
        await page.keyboard.type("12");
        await page.keyboard.press("Control+d");
        assert.equal((await shown(page)).state, "waiting"); // the number may go on
        await page.keyboard.press("Control+d");
        const now = await expectLinux(page, "reverse_digits", "12");
        assert.equal(now.screen, "请输入一个数：12逆序数为：210");
    });

    test("reverse_digits: Backspace edits the line before it is sent", async () => {
        const page = await open("reverse_digits");
        await page.keyboard.type("1245");
        await page.keyboard.press("Backspace");
        await page.keyboard.press("Backspace");
        await typeLine(page, "3");
        const now = await expectLinux(page, "reverse_digits", "123\n");
        assert.equal(now.screen, "请输入一个数：123\n逆序数为：321");
    });

    test("char_codes: a character with no GBK code is not typed, and the note says so", async () => {
        const page = await open("char_codes");
        await page.keyboard.type("😀A");
        const before = await shown(page);
        assert.equal(before.line, "A");
        assert.match(before.note, /U\+1F600/);
        await page.keyboard.press("Enter");
        const now = await expectLinux(page, "char_codes", "A\n");
        assert.equal(now.screen, "A\n十进制65八进制101十六进制41");
    });

    test("lower_letter: a character left out mid-line leaves the caret where it was", async () => {
        const page = await open("lower_letter");
        await page.keyboard.type("12");
        await page.keyboard.press("ArrowLeft");
        await page.keyboard.type("😀9");
        assert.equal((await shown(page)).line, "192");
    });

    test("run again starts the program afresh", async () => {
        const page = await open("hours_minutes");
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

// Pastes text at the line, as the browser does on Ctrl-V.
function paste(page, text)
{
    return page.evaluate((text) => {
        const data = new DataTransfer();
        data.setData("text/plain", text);
        document.getElementById("line").dispatchEvent(
            new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, text);
}

describe("pasted text", () => {
    test("many lines each reach the program, the rest stays on the line", async () => {
        const page = await open("swap_pair");
        await paste(page, "3\r\n5\n7");
        const now = await expectLinux(page, "swap_pair", "3\n5\n7");
        assert.equal(now.screen, "请输入m的值：\n3\n5\n请输入n的值：\nm和n交换后的值：5和3");
        assert.equal(now.line, "7");
    });

    test("a megabyte of lines: none is lost, the page still answers, the screen keeps the last 100,000 characters", async () => {
        const page = await open("swap_pair");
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

describe("the site", () => {
    test("lists the fifteen programs, each with its description", async () => {
        const page = await browser.newPage();
        await page.goto(`${origin}/index.html`);
        const items = await page.$$eval("#programs li", (list) => list.map((li) => li.textContent));
        assert.equal(items.length, 15);
        for (const item of items) {
            assert.match(item, /^[a-z_]+ \S.*$/);
        }
        assert.equal(await page.isVisible("#session"), false);
    });

    test("encodes the ideographs, the fullwidth forms and the punctuation of GBK as iconv does", async () => {
        const page = await browser.newPage();
        await page.goto(`${origin}/index.html`);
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
        assert.deepEqual(errors, []);
    });

    test("asks nothing of any other server", () => {
        assert.ok(requests.length > 0);
        for (const request of requests) {
            assert.equal(new URL(request.url()).origin, origin, request.url());
            assert.equal(request.method(), "GET", request.url());
        }
    });
});
