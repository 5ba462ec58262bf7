// make serve: the page on 127.0.0.1 until Ctrl+C.
//   node serve.mjs <folder> [port]
import { serveFolder } from './StaticServer.mjs';

// Ctrl+C is how this server is meant to end: a clean exit, so that make calls it no failure.
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(0));

const [folder, port = '8000'] = process.argv.slice(2);
const server = await serveFolder(folder, Number(port));
console.log(`ZIBO-ZABO : http://127.0.0.1:${server.address().port}/  (Ctrl+C pour arrêter)`);
