// Node has no `navigator` before version 21; SDL asks it for the preferred languages.
globalThis.navigator ??= { language: "en-US", languages: ["en-US"], userAgent: "node" };
