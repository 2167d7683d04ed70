// GBK (code page 936) for what is typed. The browser decodes GBK but has no
// encoder, so the table is derived once from its decoder: the bytes 80 to FF
// alone (80 is the euro sign), then every two-byte code, lead bytes 81 to FE
// and trail bytes 40 to 7E and 80 to FE.

let table; // table[UTF-16 code unit] = its GBK code, or 0 for none

function build()
{
    table = new Uint16Array(0x10000);
    const codes = [];
    const bytes = [];
    for (let byte = 0x80; byte <= 0xff; byte++) {
        codes.push(byte);
        bytes.push(byte, 0x0a); // the newline keeps one code apart from the next
    }
    for (let lead = 0x81; lead <= 0xfe; lead++) {
        for (let trail = 0x40; trail <= 0xfe; trail++) {
            if (trail !== 0x7f) {
                codes.push((lead << 8) | trail);
                bytes.push(lead, trail, 0x0a);
            }
        }
    }
    const pieces = new TextDecoder("gbk").decode(new Uint8Array(bytes)).split("\n");
    codes.forEach((code, i) => {
        const piece = pieces[i];
        // A code with no character decodes to U+FFFD, with its trail byte after
        // it if that is ASCII. Where two codes decode alike, the first is kept.
        if (piece.length === 1 && piece !== "\ufffd" && table[piece.charCodeAt(0)] === 0) {
            table[piece.charCodeAt(0)] = code;
        }
    });
}

// The characters of text that have no GBK code, each once.
export function missing(text)
{
    table ?? build();
    const found = new Set();
    for (let i = 0; i < text.length; i++) {
        const c = text.charCodeAt(i);
        if (c >= 0x80 && table[c] === 0) {
            found.add(String.fromCodePoint(text.codePointAt(i)));
            i += c >= 0xd800 && c < 0xdc00 ? 1 : 0; // the rest of a surrogate pair
        }
    }
    return [...found];
}

// The GBK bytes of text, all of whose characters have a code.
export function encode(text)
{
    table ?? build();
    const bytes = new Uint8Array(text.length * 2);
    let n = 0;
    for (let i = 0; i < text.length; i++) {
        const c = text.charCodeAt(i);
        if (c < 0x80) {
            bytes[n++] = c;
        } else {
            if (table[c] === 0) {
                throw new RangeError(`no GBK code for U+${c.toString(16).toUpperCase()}`);
            }
            if (table[c] > 0xff) {
                bytes[n++] = table[c] >> 8;
            }
            bytes[n++] = table[c] & 0xff;
        }
    }
    return bytes.subarray(0, n);
}
