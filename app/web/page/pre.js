// Runs inside the game's module, before the game: the saved-progress folder lives in the
// browser's storage (IndexedDB). It is read back before main starts, and copied out whenever the
// game wrote a file there (every save) and when the page is hidden or left. Copying into IndexedDB
// takes a moment the page may not have (a reload, a closed tab), so each saved file is also kept at
// once, synchronously, in a small journal in localStorage until a copy that began after it has
// finished; a page that starts finds any such file and puts it back. Storage that refuses (a
// private window, a full quota, no IndexedDB at all) costs the saving, never the game: the page
// shows a warning and play goes on.
Module.carve = Module.carve || {};
(function (carve) {
  var folder = '/carving-army';
  var journalPrefix = 'carving-army/journal/';
  var syncing = false;
  var again = false;
  var lastStamp = 0;
  carve.saves = 0;        // copies into the storage that finished, well or not
  carve.storageError = null;

  function refused(what, error) {
    carve.storageError = String(error && error.message ? error.message : error);
    console.warn('Progress cannot be kept in this browser (' + what + ': ' + carve.storageError + '); playing on.');
    if (carve.onStorageRefused) carve.onStorageRefused(carve.storageError);
  }

  // The storage may also never answer (a write the browser aborted for want of room); after a
  // while that counts as refused, so the next save is not held up for ever.
  function sync(populate, done) {
    var answered = false;
    var watchdog = setTimeout(function () {
      answered = true;
      done(new Error('the browser storage did not answer'));
    }, 5000);
    FS.syncfs(populate, function (error) {
      if (answered) return;
      answered = true;
      clearTimeout(watchdog);
      done(error);
    });
  }

  function journalStorage() {
    try { return window.localStorage || null; } catch (error) { return null; }
  }

  function journalEntries() {
    var storage = journalStorage(), entries = [];
    if (!storage) return entries;
    for (var i = 0; i < storage.length; i++) {
      var key = storage.key(i);
      if (key && key.indexOf(journalPrefix) === 0) {
        try { entries.push({ key: key, name: key.slice(journalPrefix.length), entry: JSON.parse(storage.getItem(key)) }); }
        catch (error) { storage.removeItem(key); }
      }
    }
    return entries;
  }

  // Keeps the file just written in the journal, stamped so that only a later copy clears it.
  function keepInJournal(name) {
    var storage = journalStorage();
    if (!storage || !name || name.indexOf('/') >= 0) return;
    try {
      var bytes = FS.readFile(folder + '/' + name);
      var text = '';
      for (var i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
      lastStamp = Math.max(Date.now(), lastStamp + 1);
      storage.setItem(journalPrefix + name, JSON.stringify({ stamp: lastStamp, data: btoa(text) }));
    } catch (error) {
      console.warn('The save could not be kept in the journal (' + error + ')');
    }
  }

  function clearJournalUpTo(stamp) {
    journalEntries().forEach(function (item) {
      if (item.entry && item.entry.stamp <= stamp) journalStorage().removeItem(item.key);
    });
  }

  // Files the last page saved but whose copy into IndexedDB it did not live to finish.
  function restoreJournal() {
    var restored = 0;
    journalEntries().forEach(function (item) {
      try {
        var text = atob(item.entry.data), bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        FS.writeFile(folder + '/' + item.name, bytes);
        lastStamp = Math.max(lastStamp, item.entry.stamp);
        restored += 1;
      } catch (error) {
        console.warn('A journalled save could not be restored (' + error + ')');
      }
    });
    carve.restoredFromJournal = restored;
    return restored;
  }

  function syncOut() {
    syncing = true;
    var stamp = lastStamp;
    sync(false, function (error) {
      if (error) refused('saving', error);
      else clearJournalUpTo(stamp);
      carve.saves += 1;
      syncing = false;
      // A save that came while copying: copy again, so the newest one is what stays.
      if (again) {
        again = false;
        syncOut();
      }
    });
  }

  carve.saveStorage = function (writtenFile) {
    if (writtenFile) keepInJournal(writtenFile);
    if (syncing) again = true;
    else syncOut();
  };

  // Read as soon as the page's script has run (the file system exists then), while the game's
  // code is still downloading: opening the browser's storage takes a moment that would otherwise
  // come after the download, before the first frame.
  Module.preInit = [].concat(Module.preInit || [], function () {
    FS.mkdir(folder);
    // Without IndexedDB the folder stays in memory: the game saves there, and nothing is kept.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      refused('opening', 'no IndexedDB');
      restoreJournal();
      carve.saveStorage = function (writtenFile) {
        if (writtenFile) keepInJournal(writtenFile);
        carve.saves += 1;
      };
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      refused('opening', error);
      restoreJournal();
      return;
    }
    addRunDependency('carve-storage');
    sync(true, function (error) {
      if (error) refused('reading', error);
      if (restoreJournal() > 0) carve.saveStorage();
      removeRunDependency('carve-storage');
    });
  });
})(Module.carve);
