// What SDL asks of a browser that node lacks: `navigator` (before node 21) for the preferred
// languages, and `window.open` for links, which the suites only record.
globalThis.navigator ??= { language: "en-US", languages: ["en-US"], userAgent: "node" };
globalThis.window ??= { open() { return null; } };
