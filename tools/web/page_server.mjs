// Serves a built page's folder on a free local port, for the scripts that drive it in Chromium.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

// Resolves to { server, origin }; a path outside the folder is refused.
export async function servePage(folder) {
  const pageRoot = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const file = path.join(pageRoot, path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)));
    if (!file.startsWith(pageRoot + path.sep)) return void response.writeHead(403).end();
    fs.readFile(file, (error, data) => {
      if (error) return void response.writeHead(404).end();
      response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
