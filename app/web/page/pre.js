// Runs inside the game's module, before the game: the saved-progress folder lives in the
// browser's storage (IndexedDB). It is read back before main starts, and copied out whenever the
// game saved (when the page is hidden or left, and at the end of a run). Storage that refuses
// (a private window, a full quota, no IndexedDB at all) costs the saving, never the game: the page
// shows a warning and play goes on.
Module.carve = Module.carve || {};
(function (carve) {
  var folder = '/carving-army';
  var syncing = false;
  var again = false;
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

  function syncOut() {
    syncing = true;
    sync(false, function (error) {
      if (error) refused('saving', error);
      carve.saves += 1;
      syncing = false;
      // A save that came while copying: copy again, so the newest one is what stays.
      if (again) {
        again = false;
        syncOut();
      }
    });
  }

  carve.saveStorage = function () {
    if (syncing) again = true;
    else syncOut();
  };

  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(folder);
    // Without IndexedDB the folder stays in memory: the game saves there, and nothing is kept.
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      refused('opening', 'no IndexedDB');
      carve.saveStorage = function () { carve.saves += 1; };
      return;
    }
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      refused('opening', error);
      return;
    }
    addRunDependency('carve-storage');
    sync(true, function (error) {
      if (error) refused('reading', error);
      removeRunDependency('carve-storage');
    });
  });
})(Module.carve);
