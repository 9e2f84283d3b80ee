// This run's access key. It comes in the address's fragment ("#key=…"), which the browser never
// sends anywhere, and stays in this tab's sessionStorage alone: a reload keeps it, and no other
// page on this machine can receive it, as it could a cookie. Everything of the program is asked
// for with it; the page's own files need none.

const STORE = "rf.key";
export const KEY_HEADER = "X-Rfwin-Key";
const PROTOCOL = "rfwin.key.";

// Moves a key in the address into this tab's storage, so that the address bar shows none, and
// returns the key the tab holds, or null.
export function takeKey() {
  if (location.hash.startsWith("#key=")) {
    const key = location.hash.slice("#key=".length);
    // Only hex can be a key; anything else would not even pass as a subprotocol.
    if (/^[0-9a-f]+$/.test(key)) sessionStorage.setItem(STORE, key);
    else sessionStorage.removeItem(STORE);
    history.replaceState(history.state, "", location.pathname + location.search);
  }
  return sessionStorage.getItem(STORE);
}

export function forgetKey() {
  sessionStorage.removeItem(STORE);
}

// Calls `then` when the address is opened again in this tab with a key, which the browser does
// without loading the page anew; the key has been taken by then.
export function onNewKey(then) {
  window.addEventListener("hashchange", () => {
    if (!location.hash.startsWith("#key=")) return;
    takeKey();
    then();
  });
}

export function socketProtocols(key) {
  return [PROTOCOL + key];
}

export function keyHeaders(key) {
  return key ? { [KEY_HEADER]: key } : {};
}

// The service's notice for a refused request (its answer's title and text), read from `response`.
export async function noticeOf(response) {
  const doc = new DOMParser().parseFromString(await response.text(), "text/html");
  return { title: doc.title, text: doc.body.textContent.trim() };
}

// Asks the service whether `key` holds: null when it does, the notice to show when it does not.
// Throws when the service cannot be reached.
export async function refusal(key) {
  const response = await fetch("/zugang", { cache: "no-store", headers: keyHeaders(key) });
  if (response.status === 204) return null;
  return noticeOf(response);
}
