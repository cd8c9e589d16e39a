// The settings store's folder (/data, in the in-memory file system) kept in the page's local
// storage, one key a file: "deepline/settings.json" holds the same JSON document as on the desktop,
// and a broken document the store moved aside keeps its own key ("deepline/settings.json.broken-…").
//
// Before the game starts, the stored files are written into /data, so the store reads and checks
// them with its usual rules. After each frame, sync() copies what changed back: documents moved
// aside first, then the main one. Every flush of the store renames a new file over the main one, so
// a new file node means a new document.
//
// Two tabs: the page runs the game only while it holds the origin's settings lock (page script), so
// one tab writes at a time. Should two ever write anyway, a write never replaces a document it has
// not read: before writing, the stored text is read again and, when it is not what this page last
// read or wrote, nothing is written and sync() says so (1). 2: storage is unavailable or full.
Module.deeplineSettings = {
  dir: '/data',
  prefix: 'deepline/',
  seen: null,        // the stored main document as this page last read or wrote it
  node: null,        // the main file's node last copied (or written at start)
  saved: new Set(),  // documents moved aside that are in storage
  failed: 0,

  restore() {
    FS.mkdirTree(this.dir);
    try {
      for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (!key.startsWith(this.prefix) || key.includes('/', this.prefix.length)) continue;
        const name = key.slice(this.prefix.length);
        FS.writeFile(this.dir + '/' + name, localStorage.getItem(key));
        if (name !== 'settings.json') this.saved.add(name);
      }
      this.seen = localStorage.getItem(this.prefix + 'settings.json');
    } catch (e) {
      this.failed = 2;
    }
    this.node = this.mainNode();
  },

  mainNode() {
    return FS.readdir(this.dir).includes('settings.json') ? FS.lookupPath(this.dir + '/settings.json').node : null;
  },

  sync() {
    if (this.failed) return this.failed;
    try {
      for (const name of FS.readdir(this.dir)) {
        if (!name.startsWith('settings.json.broken-') || this.saved.has(name)) continue;
        localStorage.setItem(this.prefix + name, FS.readFile(this.dir + '/' + name, {encoding: 'utf8'}));
        this.saved.add(name);
      }
      const node = this.mainNode();
      if (!node || node === this.node) return 0;
      const key = this.prefix + 'settings.json';
      if (localStorage.getItem(key) !== this.seen) return (this.failed = 1);
      const text = FS.readFile(this.dir + '/settings.json', {encoding: 'utf8'});
      localStorage.setItem(key, text);
      this.seen = text;
      this.node = node;
      return 0;
    } catch (e) {
      return (this.failed = 2);
    }
  },
};
Module.preRun = [].concat(Module.preRun || [], () => Module.deeplineSettings.restore());
