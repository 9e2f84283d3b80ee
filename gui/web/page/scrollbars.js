// Overlay scrollbars (GTK's, as Firefox draws them on a Linux desktop) take no room of their own
// and lie over the right end of a list's lines and their selection. A list that scrolls keeps
// the room free itself then, as a classic scrollbar takes it (scrollbar-room in browser.css).

let overlay = null;

// Whether this browser's scrollbars take no room, measured once.
function overlayScrollbars() {
  if (overlay === null) {
    const probe = document.createElement("div");
    Object.assign(probe.style, {
      position: "absolute", visibility: "hidden", width: "40px", height: "40px", overflowY: "scroll",
    });
    document.body.append(probe);
    overlay = probe.offsetWidth === probe.clientWidth;
    probe.remove();
  }
  return overlay;
}

// `list` scrolls when its lines, `height` pixels in all, are more than it shows.
export function keepScrollbarRoom(list, height) {
  list.classList.toggle("scrollbar-room", overlayScrollbars() && height > list.clientHeight);
}
