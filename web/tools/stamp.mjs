// Marks a file of the page as this build's, for its service worker (web/sw.js), which keeps
// only what carries the mark: "zibozabo-build:VERSION", written near the file's end in the way
// its kind allows. A file marked already is left as it is.
//   node stamp.mjs <version> <file> [<output>]   (the file itself when no output is named)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const [version, input, output = input] = process.argv.slice(2);
const mark = `zibozabo-build:${version}`;
const data = fs.readFileSync(input);

// A PNG chunk: its length, its type and data, and their CRC.
function pngChunk(type, body) {
  const typed = Buffer.concat([Buffer.from(type, 'latin1'), body]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(body.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(typed));
  return Buffer.concat([length, typed, crc]);
}

function stamped() {
  switch (path.extname(input)) {
    case '.html':
      return Buffer.concat([data, Buffer.from(`<!-- ${mark} -->\n`)]);
    case '.js':
      return Buffer.concat([data, Buffer.from(`\n// ${mark}\n`)]);
    case '.webmanifest': {
      const manifest = JSON.parse(data.toString('utf8'));
      manifest['zibozabo-build'] = mark;
      return Buffer.from(JSON.stringify(manifest, null, 2) + '\n');
    }
    case '.wasm': {
      // A custom section, which the engine skips: its name, then the rest of the mark.
      const name = 'zibozabo-build';
      const payload = Buffer.from(mark.slice(name.length), 'utf8');
      const size = 1 + name.length + payload.length;
      if (size >= 128) throw new Error('the mark is too long for a one-byte size');
      return Buffer.concat([data, Buffer.from([0, size, name.length]), Buffer.from(name), payload]);
    }
    case '.png': {
      // A text chunk before the last one, IEND.
      const end = data.length - 12;
      const text = pngChunk('tEXt', Buffer.from(`Comment\0${mark}`, 'latin1'));
      return Buffer.concat([data.subarray(0, end), text, data.subarray(end)]);
    }
    default:
      throw new Error(`${input}: no way to mark this kind of file`);
  }
}

const tail = data.subarray(Math.max(data.length - 256, 0)).toString('latin1');
if (output !== input || !tail.includes(mark)) {
  fs.writeFileSync(output, tail.includes(mark) ? data : stamped());
}
