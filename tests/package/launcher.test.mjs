// The Debian package as a person gets it, unpacked into a temporary root (RF_BUILD is its usr/,
// scripts/package-test.sh sets it): every program answers --help and --version and has its
// manual page; the launcher keeps the collection in the person's data directory, runs one
// catalogue per person, shows the running one on a second start and replaces the record of one
// that is gone. Each test is a person of their own: HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR in
// temporary directories, a desktop whose browser is a recorder.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFile, spawn, spawnSync } from "node:child_process";
import { chmodSync, chownSync, existsSync, lstatSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, realpathSync,
  rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { promisify } from "node:util";
import { BIN, Program, binary, storedCarriers } from "../e2e/harness.mjs";

const exec = promisify(execFile);
// A program that should end, given the time to; one that hangs fails the test.
const run = (file, args, options = {}) => exec(file, args, { timeout: 20000, ...options });
const DATA = join(dirname(BIN), "share", "rillenfix");
const VERSION = process.env.RF_PACKAGE_VERSION;
const skip = existsSync(binary("rillenfix")) ? false : `no launcher in ${BIN}: run scripts/package-test.sh`;

// A person: their directories, and a browser that writes down each page it is asked to open (its
// path, its mode and the address it forwards to), one line each, and stays a while as a browser
// does, with whatever it was given open.
function person() {
  const top = mkdtempSync(join(tmpdir(), "rf-person-"));
  const p = { top, home: join(top, "home"), data: join(top, "data"), runtime: join(top, "run"),
    bin: join(top, "bin"), opened: join(top, "opened") };
  for (const dir of [p.home, p.data, p.bin]) mkdirSync(dir);
  mkdirSync(p.runtime, { mode: 0o700 });
  writeFileSync(join(p.bin, "xdg-open"), `#!/bin/sh
printf '%s %s %s\\n' "$1" "$(stat -c %a "$1")" "$(sed -n 's/.*url=\\([^"]*\\)".*/\\1/p' "$1")" >>'${p.opened}'
sleep 30 </dev/null >/dev/null 2>&1 &
`);
  chmodSync(join(p.bin, "xdg-open"), 0o755);
  p.appdir = join(p.data, "rillenfix");
  p.record = join(p.runtime, "rillenfix.run");
  p.env = { HOME: p.home, XDG_DATA_HOME: p.data, XDG_RUNTIME_DIR: p.runtime, DISPLAY: ":99", CI: "",
    PATH: `${p.bin}:${process.env.PATH}` };
  p.remove = () => rmSync(top, { recursive: true, force: true, maxRetries: 5 });
  return p;
}

// The pages the person's browser was asked to open, once it has been asked `count` times.
async function opened(p, count) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const lines = existsSync(p.opened) ? readFileSync(p.opened, "utf8").trim().split("\n") : [];
    if (lines.length >= count) {
      return lines.map((l) => {
        const [path, mode, url] = l.split(" ");
        return { path, mode, url };
      });
    }
    if (Date.now() > deadline) assert.fail(`the browser was asked ${lines.length} times, not ${count}`);
    await new Promise((res) => setTimeout(res, 50));
  }
}

function readRecord(p) {
  const text = readFileSync(p.record, "utf8");
  return { mode: (statSync(p.record).mode & 0o777).toString(8), pid: Number(/^pid=(\d+)$/m.exec(text)?.[1]),
    address: /^address=(.*)$/m.exec(text)?.[1] };
}

test("every program answers --help and --version and has its manual page", { skip }, async () => {
  const programs = readdirSync(BIN);
  assert.ok(programs.includes("rfwin") && programs.includes("rfconv") && programs.includes("rillenfix"),
    `the package's programs: ${programs}`);
  for (const name of programs) {
    const help = await run(binary(name), ["--help"]);
    assert.match(help.stdout, new RegExp(`^Aufruf: ${name}\\b`), `${name} --help`);
    assert.match(help.stdout, new RegExp(`man ${name}\\n$`), `${name} --help points to its page`);
    const version = await run(binary(name), ["--version"]);
    assert.equal(version.stdout, `${name} ${VERSION}\n`, `${name} --version`);
    assert.ok(existsSync(join(dirname(BIN), "share", "man", "man1", `${name}.1.gz`)), `${name}.1.gz`);
  }
  // The launcher takes nothing else, and starts nothing then.
  const wrong = await run(binary("rillenfix"), ["--hilfe"]).catch((e) => e);
  assert.equal(wrong.code, 2);
  assert.match(wrong.stderr, /^Aufruf: rillenfix\n/);
});

// Without HOME, and without XDG_DATA_HOME, there is no data directory: a failure of the start,
// which the manual page gives status 1, not one of its command line (2).
test("a start without a home directory ends with status 1 and says why", { skip }, async () => {
  const p = person();
  try {
    const env = { ...process.env, ...p.env, XDG_DATA_HOME: "" };
    delete env.HOME;
    const failed = await run(binary("rillenfix"), [], { cwd: p.home, env }).catch((e) => e);
    assert.equal(failed.code, 1);
    assert.equal(failed.stderr, "rillenfix: HOME ist nicht gesetzt\n");
  } finally {
    p.remove();
  }
});

// A carrier entered into a new database in the start directory, then found by part of its
// artist, and the help of the search dialog shown.
const SESSION = `key F3
file "sammlung"
expect title "Rillenfix für Windows - [SAMMLUNG.DB]"
key F4
expect dialog "PLATTENEINGABE"
type 111 "The Morlands"
type 112 "Für immer"
click 115
expect dialog "MESSAGE2"
expect text 8001 "Datensatz wurde gespeichert!"
click 8002
close
key F6
expect dialog "PLATTENSUCHEN"
key F1
expect dialog "HILFE"
click 102
type 109 "morl"
click 111
expect dialog "PLATTENAUSWAHL"
expect count 101 1
expect line 101 0 "${" ".repeat(10)} -> ${" ".repeat(15)} -> ${"The Morlands".padEnd(30)} -> ${"Für immer".padEnd(30)}"
click 103
click 113
expect dialog "HAUPTMENUE"
`;

test("the first start makes the data directory, and a session there keeps its collection in it", { skip },
  async () => {
    const p = person();
    try {
      const scenario = join(p.top, "session.txt");
      writeFileSync(scenario, SESSION);
      // Started from elsewhere, as a menu does.
      const env = { ...process.env, ...p.env, RFWIN_DISPLAY: `headless:${scenario}` };
      await run(binary("rillenfix"), [], { cwd: p.home, env });
      assert.deepEqual(readFileSync(join(p.appdir, "drucker.dat")), readFileSync(join(DATA, "drucker.dat")));
      for (const file of ["rfwin.hlp", "RFEINFOT.TXT"]) {
        assert.ok(lstatSync(join(p.appdir, file)).isSymbolicLink(), `${file} follows the installation`);
        assert.equal(realpathSync(join(p.appdir, file)), realpathSync(join(DATA, file)));
      }
      const carriers = storedCarriers(join(p.appdir, "SAMMLUNG.DB"), ["artist", "title"]);
      assert.deepEqual(carriers, [{ artist: "The Morlands".padEnd(30), title: "F\x81r immer".padEnd(30), wert: 0n }]);
      assert.deepEqual(readdirSync(p.home), [], "nothing lands in the start directory");

      // The person's own printer table stays theirs.
      const own = readFileSync(join(DATA, "drucker.dat")).subarray(0, 70);
      writeFileSync(join(p.appdir, "drucker.dat"), own);
      writeFileSync(scenario, 'expect dialog "HAUPTMENUE"\n');
      await run(binary("rillenfix"), [], { cwd: p.home, env });
      assert.deepEqual(readFileSync(join(p.appdir, "drucker.dat")), own);
    } finally {
      p.remove();
    }
  });

test("a second start opens the browser on the running catalogue instead of starting one", { skip }, async () => {
  const p = person();
  const first = await Program.start("rillenfix", { env: p.env });
  try {
    // The catalogue opens the browser itself on its first start.
    const [own] = await opened(p, 1);
    assert.equal(own.url, first.url);
    assert.deepEqual(readRecord(p), { mode: "600", pid: first.child.pid, address: first.url });

    const second = await run(binary("rillenfix"), [], { cwd: p.home, env: { ...process.env, ...p.env } });
    assert.equal(second.stderr, `GUI service: ${first.url}\n`);
    const [, shown] = await opened(p, 2);
    assert.deepEqual(shown, { path: join(p.runtime, "rillenfix.html"), mode: "600", url: first.url });
    // The browser still open holds up no later start.
    const third = await run(binary("rillenfix"), [], { cwd: p.home, env: { ...process.env, ...p.env } });
    assert.equal(third.stderr, `GUI service: ${first.url}\n`);
    assert.equal(first.code, undefined, "the first catalogue runs on");
  } finally {
    await first.stop();
  }
  // A catalogue that ended leaves no record behind, once its launcher has seen it end.
  const left = () => readdirSync(p.runtime).filter((f) => /^rillenfix\.(run|html)$/.test(f));
  const deadline = Date.now() + 10000;
  while (left().length && Date.now() < deadline) await new Promise((res) => setTimeout(res, 50));
  assert.deepEqual(left(), []);
  p.remove();
});

test("two starts at once run one catalogue", { skip }, async () => {
  const p = person();
  const settled = await Promise.allSettled([0, 1].map(() => Program.start("rillenfix", { env: p.env })));
  const starts = settled.filter((s) => s.status === "fulfilled").map((s) => s.value);
  try {
    assert.deepEqual(settled.filter((s) => s.status === "rejected").map((s) => s.reason.message), []);
    assert.equal(starts[0].url, starts[1].url);
    const ended = await Promise.race(starts.map((s, k) => s.exited.then((code) => ({ k, code }))));
    assert.equal(ended.code, 0);
    assert.equal(starts[1 - ended.k].code, undefined, "the catalogue runs on");
    assert.equal(readRecord(p).pid, starts[1 - ended.k].child.pid);
  } finally {
    for (const s of starts) await s.stop();
    p.remove();
  }
});

// A catalogue killed with its launcher's reader, as a crashed session leaves it: its record names
// a pid that is gone.
async function killedCatalogue(p) {
  const child = spawn(binary("rillenfix"), [], { cwd: p.home, env: { ...process.env, ...p.env, RFWIN_PORT: "0" },
    stdio: "ignore", detached: true });
  const deadline = Date.now() + 10000;
  while (!existsSync(p.record)) {
    if (Date.now() > deadline) assert.fail("the catalogue recorded no address");
    await new Promise((res) => setTimeout(res, 50));
  }
  process.kill(-child.pid, "SIGKILL");
  while (existsSync(`/proc/${child.pid}/stat`) && !readFileSync(`/proc/${child.pid}/stat`, "utf8").includes(") Z ")) {
    await new Promise((res) => setTimeout(res, 20));
  }
  return readFileSync(p.record, "utf8");
}

const address = (port) => `http://127.0.0.1:${port}/#key=${"0".repeat(32)}`;

test("a record of a catalogue that is gone is replaced by the new one's", { skip }, async () => {
  // Another program on the port the record names: this test's own process.
  const server = createServer();
  await new Promise((res) => server.listen(0, "127.0.0.1", res));
  // A catalogue, but not on the port the record names.
  const other = await Program.start("rfwin");
  const cases = [
    { what: "a killed catalogue", record: killedCatalogue },
    { what: "a pid another program has now, on the port", record: () => `pid=${process.pid}\naddress=${address(server.address().port)}\n` },
    { what: "a catalogue not on the port", record: () => `pid=${other.child.pid}\naddress=${address(server.address().port)}\n` },
    { what: "a pid that is gone", record: () => `pid=${spawnSync("true").pid}\naddress=${address(other.port)}\n` },
  ];
  try {
    for (const c of cases) {
      const p = person();
      const stale = await c.record(p);
      writeFileSync(p.record, stale, { mode: 0o600 });
      const asked = existsSync(p.opened) ? readFileSync(p.opened, "utf8").split("\n").length - 1 : 0;
      const next = await Program.start("rillenfix", { env: p.env });
      try {
        assert.deepEqual(readRecord(p), { mode: "600", pid: next.child.pid, address: next.url }, c.what);
        const pages = await opened(p, asked + 1);
        assert.equal(pages.at(-1).url, next.url, c.what);
      } finally {
        await next.stop();
        p.remove();
      }
    }
  } finally {
    await other.stop();
    server.close();
  }
});

// XDG_RUNTIME_DIR as `su` hands it on: the directory of the person who ran su, or one that is gone.
// Neither is this person's to write a record into or to find one in, so the record goes into the
// data directory, as without the variable.
test("a run directory that is not the person's own is not used", { skip }, async () => {
  const foreign = mkdtempSync(join(tmpdir(), "rf-foreign-run-"));
  chmodSync(foreign, 0o700);
  // Someone else's: as root, a directory given to nobody; as anyone else, the root's.
  const cases = [
    { what: "a directory that is gone", dir: join(foreign, "gone") },
    { what: "another person's directory", dir: process.getuid() === 0 ? foreign : "/" },
  ];
  if (process.getuid() === 0) chownSync(foreign, 65534, 65534);
  try {
    for (const c of cases) {
      const p = person();
      const env = { ...p.env, XDG_RUNTIME_DIR: c.dir };
      const own = { ...p, record: join(p.appdir, "rillenfix.run") };
      let first;
      try {
        first = await Program.start("rillenfix", { env });
        assert.match(first.err, /XDG_RUNTIME_DIR/, c.what);
        assert.deepEqual(readRecord(own), { mode: "600", pid: first.child.pid, address: first.url }, c.what);
        const [shown] = await opened(p, 1);
        assert.equal(shown.url, first.url, c.what);
        if (existsSync(c.dir) && c.dir !== "/") assert.deepEqual(readdirSync(c.dir), [], c.what);
        const second = await run(binary("rillenfix"), [], { cwd: p.home, env: { ...process.env, ...env } });
        assert.match(second.stderr, new RegExp(`GUI service: ${first.url}\\n$`), c.what);
      } finally {
        await first?.stop();
        p.remove();
      }
    }
  } finally {
    rmSync(foreign, { recursive: true, force: true });
  }
});
