// How long the page takes to show reverse_digits' first prompt, from the
// start of its navigation to the frame that paints it, beside a plain static
// page that holds the same prompt as text, in one run: in headless Chromium
// and Firefox, on a first visit, on the visit after, and on the visit after
// that with the network slowed to a slow 3G (what DevTools calls Slow 3G:
// 2 s for each request, 50,000 bytes a second). Both pages come from one
// server here, which answers as python3 -m http.server does (Last-Modified,
// and 304 to a request that has it). Prints the medians, and the site's size
// as a server sends it compressed.
//
//   node web/bench/first-prompt.mjs [ROUNDS]    (CONSOLE_SITE_DIR, CONSOLE_BROWSERS, CHROMIUM, FIREFOX as for the tests)
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { extname, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

const root = resolve(import.meta.dirname, "../..");
const site = resolve(root, process.env.CONSOLE_SITE_DIR ?? "build/web/site");
const kinds = (process.env.CONSOLE_BROWSERS ?? "chromium firefox").split(/[\s,]+/).filter(Boolean);
const executables = {
    chromium: process.env.CHROMIUM ?? "/usr/bin/chromium",
    firefox: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
};
const rounds = Number(process.argv[2] ?? 10);
const prompt = "请输入一个数：";
const plain = `<!doctype html>
<html lang="zh-CN"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>reverse_digits</title><link rel="icon" href="data:,"></head>
<body><pre id="screen">${prompt}</pre></body></html>
`;

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".png": "image/png" };
const slow = { latency: 2000, bytesPerSecond: 50000 };
let throttled = false;
const started = new Date();

const server = createServer(async (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const file = join(site, path);
    const known = path === "/plain.html" || (path.startsWith("/") && statSync(file, { throwIfNoEntry: false })?.isFile());
    const modified = path === "/plain.html" ? started : statSync(file, { throwIfNoEntry: false })?.mtime;
    if (throttled) {
        await new Promise((later) => setTimeout(later, slow.latency));
    }
    if (!known) {
        response.writeHead(404).end();
        return;
    }
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (since >= Math.floor(modified.getTime() / 1000) * 1000) {
        response.writeHead(304).end();
        return;
    }
    const body = path === "/plain.html" ? Buffer.from(plain) : readFileSync(file);
    response.writeHead(200, { "Content-Type": types[extname(path)] ?? "application/octet-stream",
                              "Content-Length": body.length, "Last-Modified": modified.toUTCString() });
    if (!throttled) {
        response.end(body);
        return;
    }
    const piece = slow.bytesPerSecond / 10; // a tenth of a second's worth at a time
    for (let at = 0; at < body.length; at += piece) {
        response.write(body.subarray(at, at + piece));
        await new Promise((later) => setTimeout(later, 100));
    }
    response.end();
});
await new Promise((ready) => server.listen(0, "127.0.0.1", ready));
const origin = `http://127.0.0.1:${server.address().port}`;

// In every page: the time of the frame that first shows the prompt, and
// what came before it.
function watch(prompt)
{
    new MutationObserver((_, observer) => {
        const screen = document.getElementById("screen");
        if (screen?.textContent.startsWith(prompt)) {
            observer.disconnect();
            requestAnimationFrame(() => {
                const navigation = performance.getEntriesByType("navigation")[0];
                const resources = performance.getEntriesByType("resource");
                const end = (suffix) => Math.max(0, ...resources.filter((r) => r.name.endsWith(suffix))
                                                            .map((r) => r.responseEnd));
                const mark = (name) => performance.getEntriesByName(name)[0]?.startTime ?? 0;
                window.firstPrompt = {
                    shown: performance.now(),
                    html: navigation.responseEnd,
                    scripts: end(".js"),
                    main: mark("main.js"),
                    module: end(".wasm"),
                    compiled: mark("compiled"),
                };
            });
        }
    }).observe(document, { subtree: true, childList: true, characterData: true });
}

async function launch(kind, profile)
{
    const options = { executablePath: executables[kind], headless: true, userDataDir: profile };
    if (kind === "firefox") {
        return puppeteer.launch({ ...options, browser: "firefox" });
    }
    return puppeteer.launch({ ...options, browser: "chrome",
                              args: [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), "--disable-gpu",
                                     "--no-first-run", "--disable-background-networking"] });
}

async function visit(page, url)
{
    await page.goto(url, { waitUntil: "domcontentloaded", timeout: 120000 });
    const handle = await page.waitForFunction(() => window.firstPrompt, { timeout: 120000 });
    return handle.jsonValue();
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const results = []; // { kind, visit, page, ...times }
for (const kind of kinds) {
    const profile = mkdtempSync(join(tmpdir(), "first-prompt-"));
    const browser = await launch(kind, profile);
    for (let round = 0; round < rounds; round++) {
        for (const [what, url] of [["plain", `${origin}/plain.html`],
                                   ["page", `${origin}/index.html?program=reverse_digits`]]) {
            // A context of its own is a first visit: no cache, no service worker.
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.evaluateOnNewDocument(watch, prompt);
            throttled = false;
            results.push({ kind, visit: "first", what, ...await visit(page, url) });
            if (what === "page") { // kept for use offline before the next visit
                await page.evaluate(() => navigator.serviceWorker.ready);
            }
            results.push({ kind, visit: "again", what, ...await visit(page, url) });
            throttled = true;
            results.push({ kind, visit: "again, slow 3G", what, ...await visit(page, url) });
            throttled = false;
            await context.close();
        }
    }
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
}
server.close();

const round1 = (x) => Math.round(x);
console.log(`first prompt, median of ${rounds} rounds, milliseconds from the start of navigation\n`);
console.log("| browser | visit | plain page | the page | ratio | the page: HTML, scripts in, main.js runs, " +
            "module in, compiled |");
console.log("|---|---|--:|--:|--:|---|");
for (const kind of kinds) {
    for (const visitKind of ["first", "again", "again, slow 3G"]) {
        const of = (what) => results.filter((r) => r.kind === kind && r.visit === visitKind && r.what === what);
        const plainShown = median(of("plain").map((r) => r.shown));
        const page = of("page");
        const shown = median(page.map((r) => r.shown));
        const parts = ["html", "scripts", "main", "module", "compiled"].map((key) => round1(median(page.map((r) => r[key]))));
        console.log(`| ${kind} | ${visitKind} | ${round1(plainShown)} | ${round1(shown)} | ` +
                    `${(shown / plainShown).toFixed(2)} | ${parts.join(", ")} |`);
    }
}

function files(folder)
{
    return readdirSync(folder, { withFileTypes: true })
        .flatMap((entry) => entry.isDirectory() ? files(join(folder, entry.name)) : [join(folder, entry.name)]);
}
const all = files(site);
const bytes = all.reduce((sum, file) => sum + statSync(file).size, 0);
const gzipped = all.reduce((sum, file) => sum + gzipSync(readFileSync(file), { level: 9 }).length, 0);
console.log(`\nthe site: ${all.length} files, ${bytes} bytes, ${gzipped} bytes gzipped file by file`);
