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
  // When the last save that went through began (performance.now()): what the profile folder
  // held then is in IndexedDB.
  savedFrom: null,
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
  const began = performance.now();
  FS.syncfs(false, (error) => {
    page.syncing = false;
    if (error) {
      console.warn('the profile could not be saved: ' + error);
    } else {
      page.savedFrom = began;
    }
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
  solo: null, story: null, autoplay: null, online: null,
  seed: /^[0-9]{1,19}$/, lang: /^[a-zA-Z_]{2,5}$/, rate: /^[0-9]{1,2}(\.[0-9]{1,3})?$/,
  // The name an autoplayed game types, whom it invites, and a battle log in the page's memory (tests
  // read it).
  name: /^[\p{L}\p{N} _.-]{1,32}$/u, invite: /^[\p{L}\p{N} _.-]{1,32}$/u, log: /^\/[A-Za-z0-9_.-]{1,64}$/,
  // The servers' WebSocket addresses, HOST:PORT, instead of the ports of the server that served the page.
  lobby: /^[A-Za-z0-9.:[\]-]{1,255}$/, match: /^[A-Za-z0-9.:[\]-]{1,255}$/,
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

const gameArguments = argumentsFromAddress(window.location.search);

// Without servers in the address, the game plays online through the WebSocket ports of the server
// that served the page, which lists them in servers.json (a plain file server has none: the game's
// defaults stand).
function findServers() {
  const given = new URLSearchParams(window.location.search);
  return fetch('servers.json', {cache: 'no-store'})
    .then((response) => (response.ok ? response.json() : {}))
    .then((ports) => {
      for (const server of ['lobby', 'match']) {
        const port = ports[server];
        if (!given.has(server) && Number.isInteger(port) && port > 0 && port < 65536) {
          gameArguments.push('--' + server, window.location.hostname + ':' + port);
        }
      }
    })
    .catch(() => {});
}

window.Module = {
  canvas: page.canvas,
  // Read when the game starts, once every run dependency below is done (findServers adds to it).
  arguments: gameArguments,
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

    addRunDependency('servers');
    findServers().finally(() => removeRunDependency('servers'));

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
