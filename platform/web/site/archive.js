'use strict';
// zetstat's archive as CSV in the page: the same zetstat-archive as on Linux,
// a module of its own (zetstat-archive.js) started for each command on a copy
// of the archive. An import that zetstat-archive accepts is written back to
// the archive the program uses, and kept in the browser; a refused one
// changes nothing. Commands run only from the page's buttons, that is while
// the program waits for a key, never in the middle of its own save.
const PcArchive = (() => {
  const archivePath = () => PcFiles.persistent + '/zetstat/DATISTAT.ZET';
  let loaded = null;

  function loadTool() {
    if (!loaded) {
      loaded = new Promise((resolve, reject) => {
        const script = document.createElement('script');
        script.src = 'zetstat-archive.js';
        script.onload = resolve;
        script.onerror = () => reject(new Error('zetstat-archive.js could not be loaded'));
        document.head.appendChild(script);
      });
    }
    return loaded;
  }

  // Runs zetstat-archive with `args` on a copy of the archive and `files`
  // ({ name: bytes }) in its folder; returns its exit code, output, archive and files.
  async function run(args, files = {}) {
    await loadTool();
    const lines = [];
    const tool = await ZetstatArchive({ print: (l) => lines.push(l), printErr: (l) => lines.push(l) });
    tool.FS.mkdir('/work');
    tool.FS.chdir('/work');
    const archive = PcFiles.readIfThere(archivePath());
    tool.FS.writeFile('/work/DATISTAT.ZET', archive || new Uint8Array(0));
    for (const [name, bytes] of Object.entries(files)) tool.FS.writeFile('/work/' + name, bytes);
    const code = tool.callMain(args);
    const read = (name) => {
      try {
        return tool.FS.readFile('/work/' + name);
      } catch (e) {
        return null;
      }
    };
    return { code, output: lines.join('\n'), archive: read('DATISTAT.ZET'), read };
  }

  function show(text) {
    document.getElementById('archive-output').textContent = text;
  }

  async function exportCsv(name) {
    const result = await run(['export', name, '-o', 'export.csv']);
    show(result.output);
    const csv = result.read('export.csv');
    if (result.code === 0 && csv) PcFiles.download(name + '.csv', csv, 'text/csv');
    else PcPage.message(result.output || `The record ${name} cannot be exported.`);
  }

  async function importCsv(name, file) {
    const bytes = await PcFiles.readPicked(file);
    if (!bytes) return;
    const result = await run(['import', name, 'import.csv'], { 'import.csv': bytes });
    show(result.output);
    if (result.code !== 0 || !result.archive) {
      PcPage.message(result.output || `${file.name} was not imported.`);
      return;
    }
    FS.mkdirTree(PcFiles.persistent + '/zetstat');
    FS.writeFile(archivePath(), result.archive);
    await PcFiles.save();
  }

  function wire() {
    const nameField = document.getElementById('record-name');
    const named = () => {
      const name = nameField.value.trim();
      if (!name) PcPage.message('Name the record first.');
      return name;
    };
    document.getElementById('export-csv').addEventListener('click', () => {
      const name = named();
      if (name) exportCsv(name);
    });
    document.getElementById('import-csv').addEventListener('change', (e) => {
      const file = e.target.files[0];
      e.target.value = '';
      const name = named();
      if (file && name) importCsv(name, file);
    });
  }
  return { wire, run };
})();
