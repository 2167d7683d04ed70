// Draws the page's icons, for a phone's home screen: the character 中 and a
// cursor on a console's dark ground, inside the middle of the square that a
// phone may crop to a circle. Run with Node 20.15 or later to write them
// again:
//   node web/icons/draw.mjs
import { writeFileSync } from "node:fs";
import { crc32, deflateSync } from "node:zlib";

const ground = [0x11, 0x11, 0x11];
const shapes = [ // [left, top, right, bottom] in the unit square, and colour
    ...[[0.28, 0.34, 0.72, 0.40], [0.28, 0.56, 0.72, 0.62], [0.28, 0.34, 0.34, 0.62], [0.66, 0.34, 0.72, 0.62],
        [0.47, 0.20, 0.53, 0.80]].map((box) => [box, [0xdd, 0xdd, 0xdd]]),
    [[0.62, 0.72, 0.74, 0.78], [0x62, 0xa0, 0xea]],
];

function colourAt(x, y)
{
    const shape = shapes.find(([[l, t, r, b]]) => x >= l && x < r && y >= t && y < b);
    return shape ? shape[1] : ground;
}

// Each pixel the mean of 4 × 4 samples, for smooth edges.
function pixels(size)
{
    const rows = Buffer.alloc(size * (1 + 3 * size));
    for (let y = 0; y < size; y++) {
        const row = y * (1 + 3 * size); // each row starts with its filter, none
        for (let x = 0; x < size; x++) {
            const sum = [0, 0, 0];
            for (let i = 0; i < 16; i++) {
                const c = colourAt((x + (i % 4 + 0.5) / 4) / size, (y + (Math.floor(i / 4) + 0.5) / 4) / size);
                c.forEach((v, k) => { sum[k] += v; });
            }
            sum.forEach((v, k) => { rows[row + 1 + 3 * x + k] = Math.round(v / 16); });
        }
    }
    return rows;
}

function chunk(type, data)
{
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(body));
    return Buffer.concat([length, body, crc]);
}

function png(size)
{
    const header = Buffer.alloc(13);
    header.writeUInt32BE(size, 0);
    header.writeUInt32BE(size, 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk("IHDR", header),
                          chunk("IDAT", deflateSync(pixels(size), { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

for (const size of [180, 192, 512]) {
    writeFileSync(new URL(`icon-${size}.png`, import.meta.url), png(size));
}
