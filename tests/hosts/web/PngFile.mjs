// Reads a palette-based PNG file (what the window's screenshots and pictures are) as RGB bytes,
// with node's own zlib: the tests compare pixels without a browser's colour handling between.
import zlib from 'node:zlib';

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// The PNG filters' predictor of a byte from its left, upper and upper-left neighbours.
function paeth(left, up, upLeft) {
  const p = left + up - upLeft;
  const toLeft = Math.abs(p - left);
  const toUp = Math.abs(p - up);
  const toUpLeft = Math.abs(p - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return left;
  return toUp <= toUpLeft ? up : upLeft;
}

// {width, height, rgb}: rgb holds 3 bytes a pixel, row by row from the top left.
export function readIndexedPng(bytes) {
  if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error('not a PNG file');
  let header = null;
  let palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      header = {width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8],
                colourType: body[9], interlace: body[12]};
    } else if (type === 'PLTE') {
      palette = body;
    } else if (type === 'IDAT') {
      data.push(body);
    } else if (type === 'IEND') {
      break;
    }
    at += 12 + length;
  }
  if (header === null || palette === null || header.colourType !== 3 || header.interlace !== 0) {
    throw new Error('not a palette-based, non-interlaced PNG file');
  }
  const {width, height, depth} = header;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = Math.ceil((width * depth) / 8);
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      // Whole bytes: below 8 bits a pixel, the byte to the left is the filter's left neighbour.
      const left = i > 0 ? line[i - 1] : 0;
      const upLeft = i > 0 ? previous[i - 1] : 0;
      const predicted = [0, left, previous[i], (left + previous[i]) >> 1,
                         paeth(left, previous[i], upLeft)][filter];
      if (predicted === undefined) throw new Error(`unknown PNG filter ${filter}`);
      line[i] = (line[i] + predicted) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      const index = (line[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(rgb, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
    previous = line;
  }
  return {width, height, rgb};
}
