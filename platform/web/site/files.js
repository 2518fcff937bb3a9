'use strict';
// Files in the page. The user's data folder (zetstat's archive) lives in the
// browser's storage (IndexedDB, through the file system's IDBFS): read before
// the program starts, written back whole, in one transaction, each time the
// program has finished changing it. Downloads and the files the user picks.
const PcFiles = (() => {
  const persistent = '/persist';
  // Files the user gives the page are refused above this size.
  const largestUpload = 1 << 20;

  // Before the program starts (emscripten's preRun): the folders the program
  // sees, as an installed program on Linux would.
  function prepare(program, language, keyScript) {
    FS.mkdir(persistent);
    FS.mount(IDBFS, {}, persistent);
    addRunDependency('pc-files');
    FS.syncfs(true, (error) => {
      if (error) PcPage.message('The files kept in this browser cannot be read: ' + error);
      removeRunDependency('pc-files');
    });
    ENV.XDG_DATA_HOME = persistent;
    ENV.HOME = '/home/web_user';
    if (language) ENV.LANG = language;
    FS.mkdirTree('/app/bin');
    FS.writeFile('/app/bin/' + program, '');
    FS.symlink('/app/bin/' + program, '/proc/self/exe');
    FS.mkdir('/session');
    if (keyScript !== null) FS.writeFile('/session/keys', keyScript);
    FS.mkdirTree('/home/web_user');
    FS.chdir('/home/web_user');
  }

  function save() {
    return new Promise((resolve) => FS.syncfs(false, (error) => {
      if (error) PcPage.message('The files could not be kept in this browser: ' + error);
      resolve();
    }));
  }

  function download(name, data, type) {
    const url = URL.createObjectURL(new Blob([data], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  // A file the user picked, as text; null (with a message) when it is too large.
  async function readPicked(file) {
    if (file.size > largestUpload) {
      PcPage.message(`${file.name} is too large (${file.size} bytes; at most ${largestUpload}).`);
      return null;
    }
    return new Uint8Array(await file.arrayBuffer());
  }

  function readIfThere(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  }

  return { persistent, prepare, save, download, readPicked, readIfThere };
})();
