// The catalogue file's script: unpacks the carriers that the file carries, searches them as the
// program searches (the typed text literally, upper-cased by the program's rule, in artist,
// title, label and track titles), lists the hits drawing only the rows in view, and shows a
// carrier's card on a tap. Every text is placed as text, never as markup. It asks for nothing:
// the file's policy allows no request.
"use strict";

(() => {
  const ROW = 56;          // px, as .zeile in katalog.css
  const SPARE_ROWS = 8;    // drawn beyond the view, so that a quick scroll finds rows
  const CRITERION = 30;    // the program reads this many characters of a criterion
  // The fields of a line (catalogue_file.h).
  const MEDIUM = 0, GENRE = 1, YEAR = 2, VALUE = 3, RECORDING = 4, REMARK = 5, ARTIST = 8,
    TITLE = 9, LABEL = 10, TRACKS = 11;
  const KNOWN_MEDIA = ["CD", "LP", "MC", "Single", "MAXI", "MAXI-CD", "DAT"];
  const UPPER = { "ä": "Ä", "ö": "Ö", "ü": "Ü", "é": "É", "ñ": "Ñ", "å": "Å", "ç": "Ç" };

  const $ = (id) => document.getElementById(id);
  const input = $("begriff");
  const mediumSelect = $("tontraeger");
  const genreSelect = $("musikart");
  const summary = $("summe");
  const list = $("liste");
  const spacer = $("hoehe");
  const card = $("karte");
  const search = $("suche");
  const statistics = $("statistik");
  const toSearch = $("zur-suche");
  const toStatistics = $("zur-statistik");

  let carriers = [];  // { fields, hay (the searched texts upper-cased), medium, genre, value }
  let hits = [];      // indexes into carriers
  let drawn = "";     // the range drawn last, so that a scroll within it draws nothing
  let frame = 0;

  // a-z and ä ö ü é ñ å ç to upper case, nothing else: ß stays ß, à stays à.
  function upper(text) {
    return text.replace(/[a-z]+/g, (s) => s.toUpperCase()).replace(/[äöüéñåç]/g, (c) => UPPER[c]);
  }

  function unescapeField(text) {
    return text.indexOf("\\") < 0 ? text
      : text.replace(/\\([0-9A-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
  }

  function number(n) {
    return String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ".");
  }

  // Hundredths as a BigInt: a Wert may be beyond what a Number holds to the cent.
  function amount(hundredths) {
    const sign = hundredths < 0n ? "-" : "";
    const a = hundredths < 0n ? -hundredths : hundredths;
    return `${sign}${number(a / 100n)},${String(a % 100n).padStart(2, "0")}`;
  }

  // Where the searched texts of a line begin: after its ARTIST tabs.
  function searchedPart(line) {
    let at = -1;
    for (let k = 0; k < ARTIST; ++k) at = line.indexOf("\t", at + 1);
    return at < 0 ? "" : line.slice(at + 1);
  }

  async function unpack() {
    const packed = atob($("daten").textContent.trim());
    const bytes = new Uint8Array(packed.length);
    for (let k = 0; k < packed.length; ++k) bytes[k] = packed.charCodeAt(k);
    const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
    return new Response(stream).text();
  }

  function load(text) {
    if (text === "") return;
    const lines = text.split("\n");
    const folded = upper(text).split("\n");
    carriers = lines.map((line, k) => {
      const fields = line.split("\t").map(unescapeField);
      return {
        fields,
        hay: unescapeField(searchedPart(folded[k])),
        medium: upper(fields[MEDIUM]),
        genre: upper(fields[GENRE]),
        value: BigInt(fields[VALUE]),
      };
    });
  }

  function addOptions(select, names) {
    for (const [value, name] of names) {
      const option = document.createElement("option");
      option.value = value;
      option.textContent = name;
      select.append(option);
    }
  }

  // Each medium and genre once, told apart by upper case as the search tells them apart; a
  // medium of the program by the name its buttons give it, the others as first spelt.
  function fillChoices() {
    const media = new Map();
    const genres = new Map();
    for (const c of carriers) {
      if (c.medium !== "" && !media.has(c.medium)) media.set(c.medium, c.fields[MEDIUM]);
      if (c.genre !== "" && !genres.has(c.genre)) genres.set(c.genre, c.fields[GENRE]);
    }
    const byName = (a, b) => a[1].localeCompare(b[1], "de");
    const known = KNOWN_MEDIA.filter((m) => media.has(upper(m))).map((m) => [upper(m), m]);
    const others = [...media].filter(([key]) => !KNOWN_MEDIA.some((m) => upper(m) === key));
    addOptions(mediumSelect, known.concat(others.sort(byName)));
    addOptions(genreSelect, [...genres].sort(byName));
  }

  // As the program cleans a criterion: its first 30 characters without trailing blanks.
  function criterion() {
    return upper(input.value.replace(/[\t\n\r]/g, "").slice(0, CRITERION).replace(/ +$/, ""));
  }

  function find() {
    const text = criterion();
    const medium = mediumSelect.value;
    const genre = genreSelect.value;
    const found = [];
    let total = 0n;
    for (let k = 0; k < carriers.length; ++k) {
      const c = carriers[k];
      if (medium !== "" && c.medium !== medium) continue;
      if (genre !== "" && c.genre !== genre) continue;
      if (text !== "" && !c.hay.includes(text)) continue;
      found.push(k);
      total += c.value;
    }
    hits = found;
    summary.textContent = hits.length === 0 ? "Kein Tonträger gefunden"
      : `${number(hits.length)} Tonträger · Wert ${amount(total)}`;
    spacer.style.height = `${hits.length * ROW}px`;
    list.scrollTop = 0;
    drawn = "";
    draw();
  }

  function rowOf(k, position) {
    const f = carriers[k].fields;
    const row = document.createElement("button");
    row.type = "button";
    row.className = "zeile";
    row.setAttribute("role", "listitem");
    row.dataset.carrier = String(k);
    row.style.top = `${position * ROW}px`;
    const top = document.createElement("span");
    top.className = "oben";
    top.textContent = [f[ARTIST], f[TITLE]].filter((t) => t !== "").join(" – ");
    const bottom = document.createElement("span");
    bottom.className = "unten";
    bottom.textContent = [f[MEDIUM], f[YEAR]].filter((t) => t !== "").join(" · ");
    row.append(top, bottom);
    return row;
  }

  function draw() {
    frame = 0;
    const first = Math.max(0, Math.floor(list.scrollTop / ROW) - SPARE_ROWS);
    const last = Math.min(hits.length, Math.ceil((list.scrollTop + list.clientHeight) / ROW) + SPARE_ROWS);
    const range = `${first}-${last}`;
    if (range === drawn) return;
    drawn = range;
    const rows = [];
    for (let p = first; p < last; ++p) rows.push(rowOf(hits[p], p));
    spacer.replaceChildren(...rows);
  }

  function field(dl, name, value) {
    if (value === "") return;
    const dt = document.createElement("dt");
    dt.textContent = name;
    const dd = document.createElement("dd");
    dd.textContent = value;
    dl.append(dt, dd);
  }

  function showCard(k) {
    const f = carriers[k].fields;
    $("karte-titel").textContent = [f[ARTIST], f[TITLE]].filter((t) => t !== "").join(" – ");
    const dl = $("karte-felder");
    dl.replaceChildren();
    field(dl, "Tonträgerart", f[MEDIUM]);
    field(dl, "Musikart", f[GENRE]);
    field(dl, "Interpret", f[ARTIST]);
    field(dl, "Titel", f[TITLE]);
    field(dl, "Jahr", f[YEAR]);
    field(dl, "Aufnahme", f[RECORDING]);
    field(dl, "Label", f[LABEL]);
    field(dl, "Wert", amount(carriers[k].value));
    field(dl, "Bemerkung", f.slice(REMARK, REMARK + 3).filter((t) => t !== "").join("\n"));
    const tracks = $("karte-titel-liste");
    tracks.replaceChildren();
    f.slice(TRACKS).forEach((title, n) => {
      if (title === "") return;
      const li = document.createElement("li");
      li.value = n + 1;
      li.textContent = title;
      tracks.append(li);
    });
    search.hidden = true;
    card.hidden = false;
    card.dataset.carrier = String(k);
    $("zurueck").focus();
  }

  function showSearch() {
    card.hidden = true;
    statistics.hidden = true;
    search.hidden = false;
    toSearch.setAttribute("aria-pressed", "true");
    toStatistics.setAttribute("aria-pressed", "false");
    drawn = "";
    draw();
  }

  function showStatistics() {
    card.hidden = true;
    search.hidden = true;
    statistics.hidden = false;
    toSearch.setAttribute("aria-pressed", "false");
    toStatistics.setAttribute("aria-pressed", "true");
  }

  list.addEventListener("scroll", () => {
    if (frame === 0) frame = requestAnimationFrame(draw);
  });
  window.addEventListener("resize", () => { drawn = ""; draw(); });
  list.addEventListener("click", (e) => {
    const row = e.target.closest(".zeile");
    if (row) showCard(Number(row.dataset.carrier));
  });
  $("zurueck").addEventListener("click", showSearch);
  toSearch.addEventListener("click", showSearch);
  toStatistics.addEventListener("click", showStatistics);
  $("form").addEventListener("submit", (e) => e.preventDefault());
  input.addEventListener("input", find);
  mediumSelect.addEventListener("change", find);
  genreSelect.addEventListener("change", find);

  if (typeof DecompressionStream !== "function") {
    summary.textContent = "Dieser Browser kann den Katalog nicht öffnen: er ist zu alt.";
    return;
  }
  unpack().then((text) => {
    load(text);
    fillChoices();
    find();
    document.body.dataset.bereit = "1";
  }, () => {
    summary.textContent = "Der Katalog ist beschädigt und kann nicht gelesen werden.";
  });
})();
