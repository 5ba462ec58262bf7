// Zips a folder the same way every time: its entries sorted by name, each dated
// SOURCE_DATE_EPOCH (UTC), folders 0755 and files 0644, no owner, no extra fields. Two builds of
// the same files give the same bytes, wherever and whenever they ran.
//   node zip-folder.mjs OUT.zip FOLDER NAME     the folder's files under NAME/ in the zip
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const crcTable = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

// The DOS date and time a zip entry holds; zip cannot say anything before 1980.
function dosDateTime(epochSeconds) {
  const date = new Date(Math.max(epochSeconds, 315532800) * 1000);
  return {
    time: (date.getUTCHours() << 11) | (date.getUTCMinutes() << 5) | (date.getUTCSeconds() >> 1),
    date: ((date.getUTCFullYear() - 1980) << 9) | ((date.getUTCMonth() + 1) << 5) |
        date.getUTCDate(),
  };
}

// Every folder and file under root, as zip names (forward slashes, folders ending in /).
function listTree(root, prefix) {
  const names = [];
  for (const entry of fs.readdirSync(root, {withFileTypes: true})) {
    const name = `${prefix}${entry.name}`;
    if (entry.isDirectory()) {
      names.push(`${name}/`, ...listTree(path.join(root, entry.name), `${name}/`));
    } else if (entry.isFile()) {
      names.push(name);
    } else {
      throw new Error(`${path.join(root, entry.name)} is neither a file nor a folder`);
    }
  }
  return names;
}

function zipFolder(outFile, folder, topName, epochSeconds) {
  const names = [`${topName}/`, ...listTree(folder, `${topName}/`)].sort((a, b) =>
    Buffer.compare(Buffer.from(a), Buffer.from(b)));
  const {time, date} = dosDateTime(epochSeconds);
  const locals = [];
  const centrals = [];
  let offset = 0;
  for (const name of names) {
    const isFolder = name.endsWith('/');
    const data = isFolder ? Buffer.alloc(0)
                          : fs.readFileSync(path.join(folder, name.slice(topName.length + 1)));
    const packed = isFolder ? data : zlib.deflateRawSync(data, {level: 9});
    const method = isFolder ? 0 : 8;
    const nameBytes = Buffer.from(name, 'utf8');
    const crc = crc32(data);

    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);  // version needed: deflate
    local.writeUInt16LE(0x0800, 6);  // names in UTF-8
    local.writeUInt16LE(method, 8);
    local.writeUInt16LE(time, 10);
    local.writeUInt16LE(date, 12);
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(packed.length, 18);
    local.writeUInt32LE(data.length, 22);
    local.writeUInt16LE(nameBytes.length, 26);
    local.writeUInt16LE(0, 28);
    locals.push(local, nameBytes, packed);

    const central = Buffer.alloc(46);
    central.writeUInt32LE(0x02014b50, 0);
    central.writeUInt16LE((3 << 8) | 20, 4);  // made on Unix, so the modes below are read
    central.writeUInt16LE(20, 6);
    central.writeUInt16LE(0x0800, 8);
    central.writeUInt16LE(method, 10);
    central.writeUInt16LE(time, 12);
    central.writeUInt16LE(date, 14);
    central.writeUInt32LE(crc, 16);
    central.writeUInt32LE(packed.length, 20);
    central.writeUInt32LE(data.length, 24);
    central.writeUInt16LE(nameBytes.length, 28);
    const mode = isFolder ? 0o40755 : 0o100644;
    central.writeUInt32LE(((mode << 16) | (isFolder ? 0x10 : 0)) >>> 0, 38);
    central.writeUInt32LE(offset, 42);
    centrals.push(central, nameBytes);

    offset += local.length + nameBytes.length + packed.length;
  }
  const centralSize = centrals.reduce((sum, part) => sum + part.length, 0);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(names.length, 8);
  end.writeUInt16LE(names.length, 10);
  end.writeUInt32LE(centralSize, 12);
  end.writeUInt32LE(offset, 16);
  fs.writeFileSync(outFile, Buffer.concat([...locals, ...centrals, end]));
}

const [outFile, folder, topName] = process.argv.slice(2);
if (!outFile || !folder || !topName) {
  console.error('usage: node zip-folder.mjs OUT.zip FOLDER NAME');
  process.exit(2);
}
const epochText = process.env.SOURCE_DATE_EPOCH ?? '';
if (!/^[0-9]+$/.test(epochText)) {
  console.error('zip-folder.mjs: SOURCE_DATE_EPOCH must be set to the seconds of the commit');
  process.exit(2);
}
zipFolder(outFile, folder, topName, Number(epochText));
