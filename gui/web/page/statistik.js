// The statistics tab: asks the program for the statistics it made last (with the key that came
// in the address, as the printer view does) and shows them. The program writes every name as
// text; the markup is parsed here into a document of its own and moved in, so nothing in it runs.

import { takeKey, forgetKey, keyHeaders, noticeOf } from "./access.js";

const main = document.getElementById("inhalt");
const state = document.getElementById("zustand");
const printButton = document.getElementById("drucken");
const key = takeKey();

printButton.addEventListener("click", () => window.print());

async function show() {
  try {
    const response = await fetch("/statistik.inhalt", { cache: "no-store", headers: keyHeaders(key) });
    if (response.status === 403) {
      const notice = await noticeOf(response);
      forgetKey();
      state.textContent = "Kein Zugang";
      const p = document.createElement("p");
      p.textContent = notice.text;
      main.replaceChildren(p);
      document.title = notice.title;
      return;
    }
    if (response.status === 404) {
      state.textContent = "Noch keine Statistik: im Programm „Ausgabe → Statistik“ wählen.";
      return;
    }
    if (!response.ok) throw new Error(String(response.status));
    const doc = new DOMParser().parseFromString(await response.text(), "text/html");
    main.replaceChildren(...[...doc.body.childNodes].map((n) => document.adoptNode(n)));
    const heading = main.querySelector("h1");
    if (heading) document.title = heading.textContent;
    state.textContent = "";
    printButton.disabled = false;
  } catch {
    state.textContent = "Keine Verbindung zum Programm";
  }
}

show();
