// The page's side of the game: mounts the profile folder on IndexedDB and fetches the
// font before the game starts, writes the profile back while it runs, and tells
// whoever watches (a person, a test) how loading went.
'use strict';

const profileFolder = '/profile';
const fontFile = 'NotoSansCJK-Regular.otf';
const fontFolder = '/fonts';

const page = {
  status: document.getElementById('status'),
  canvas: document.getElementById('canvas'),
  // Read by the browser tests: milliseconds from navigation to the first drawn frame,
  // and every problem the page met.
  firstFrameMs: null,
  problems: [],
  syncing: false,
};
window.ninefoldPage = page;

function problem(text) {
  page.problems.push(String(text));
  page.status.textContent = String(text);
  page.status.style.display = 'block';
  console.error(text);
}

// The profile goes back to IndexedDB once the last write has finished.
function saveProfile() {
  if (page.syncing || typeof FS === 'undefined') return;
  page.syncing = true;
  FS.syncfs(false, (error) => {
    page.syncing = false;
    if (error) console.warn('the profile could not be saved: ' + error);
  });
}

page.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
page.canvas.addEventListener('webglcontextlost', (event) => {
  event.preventDefault();
  problem('The browser took the drawing context away; reload the page.');
});

// A few of the game's flags may come in the page's address (index.html?solo&seed=6&lang=de):
// only these, each checked, so a shared link can do no more than choose how a match starts.
const addressFlags = {
  solo: null, story: null, autoplay: null,
  seed: /^[0-9]{1,19}$/, lang: /^[a-zA-Z_]{2,5}$/, rate: /^[0-9]{1,2}(\.[0-9]{1,3})?$/,
};
function argumentsFromAddress(search) {
  const args = [];
  for (const [name, value] of new URLSearchParams(search)) {
    if (!Object.prototype.hasOwnProperty.call(addressFlags, name)) {
      console.warn('the address names no flag the page passes on: ' + name);
      continue;
    }
    const rule = addressFlags[name];
    if (rule === null) {
      args.push('--' + name);
    } else if (rule.test(value)) {
      args.push('--' + name, value);
    } else {
      console.warn('the address gives ' + name + ' a value the game does not take: ' + value);
    }
  }
  return args;
}

window.Module = {
  canvas: page.canvas,
  arguments: argumentsFromAddress(window.location.search),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  preRun: [() => {
    FS.mkdir(profileFolder);
    FS.mount(IDBFS, {}, profileFolder);
    addRunDependency('profile');
    FS.syncfs(true, (error) => {
      if (error) console.warn('the saved profile could not be read: ' + error);
      removeRunDependency('profile');
    });

    FS.mkdir(fontFolder);
    addRunDependency('font');
    fetch(fontFile)
      .then((response) => {
        if (!response.ok) throw new Error('the font ' + fontFile + ' is missing (' + response.status + ')');
        return response.arrayBuffer();
      })
      .then((bytes) => FS.writeFile(fontFolder + '/' + fontFile, new Uint8Array(bytes)))
      .catch((error) => problem(error))
      .finally(() => removeRunDependency('font'));
  }],
  onFirstFrame: () => {
    page.firstFrameMs = performance.now();
    page.status.style.display = 'none';
  },
  onQuit: () => {
    saveProfile();
    page.status.textContent = 'The game has ended. Reload the page to play again.';
    page.status.style.display = 'block';
  },
  onAbort: (what) => {
    console.error(new Error('the game stopped').stack);
    problem('The game stopped: ' + what);
  },
};

setInterval(saveProfile, 2000);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') saveProfile();
});
window.addEventListener('pagehide', saveProfile);
window.addEventListener('error', (event) => problem(event.message));
