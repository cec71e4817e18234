// The page around the reader's WebAssembly: it loads the program, lends it the browser's canvas,
// storage, clipboard, tabs and text input, keeps the accessible copy of the screen, and turns the
// browser's back gesture into the back key. The program calls in through window.GenesisPage; the
// page calls back through the functions the program exports (Module._genesis_web_*).
"use strict";

(function () {
  const canvas = document.getElementById("screen");
  const mirror = document.getElementById("mirror");
  const typing = document.getElementById("typing");
  const notice = document.getElementById("notice");

  function tell(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The program catches its own failures with WebAssembly's exceptions: the smallest module with
  // a try block tells whether the browser has them.
  const withExceptions = new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0, 1, 4, 1, 0x60, 0, 0, 3, 2, 1, 0,
                                         0x0a, 7, 1, 5, 0, 0x06, 0x40, 0x0b, 0x0b]);
  if (typeof WebAssembly !== "object" || typeof WebAssembly.validate !== "function" ||
      !WebAssembly.validate(withExceptions)) {
    tell("O leitor do Gênesis precisa de um navegador com WebAssembly (de 2022 ou mais novo). " +
         "(This reader of Genesis needs a browser with WebAssembly, from 2022 or newer.)");
    return;
  }

  const started = performance.now();
  // The launch picture is the page's first content: when it was painted is when a visitor first
  // saw the app.
  if (typeof PerformanceObserver === "function" && PerformanceObserver.supportedEntryTypes?.includes("paint")) {
    new PerformanceObserver((entries, observer) => {
      const painted = entries.getEntriesByName("first-contentful-paint")[0];
      if (!painted) return;
      window.genesisLaunchPicture = painted.startTime;
      observer.disconnect();
    }).observe({ type: "paint", buffered: true });
  }
  let context = null;
  let storageLost = false;
  let mirrorShape = "";
  let closed = false;

  function loseStorage(reason) {
    if (storageLost) return;
    storageLost = true;
    console.error("genesis: the browser's storage is not available (" + reason +
                  "); the bookmark and the marks last only while this page is open");
  }

  // A setting is kept in two slots and a switch that names the current one: a new value is
  // written whole into the other slot before the switch moves, so a refused or interrupted write
  // leaves the old value whole.
  const slotOf = (key, slot) => key + "#" + slot;
  const switchOf = (key) => key + "#current";

  function storageRead(key) {
    try {
      const slot = localStorage.getItem(switchOf(key));
      if (slot !== "a" && slot !== "b") return null;
      return localStorage.getItem(slotOf(key, slot));
    } catch (failure) {
      loseStorage(failure.name || String(failure));
      return null;
    }
  }

  function storageWrite(key, text) {
    try {
      const next = localStorage.getItem(switchOf(key)) === "a" ? "b" : "a";
      localStorage.setItem(slotOf(key, next), text);
      localStorage.setItem(switchOf(key), next);
      return true;
    } catch (failure) {
      loseStorage(failure.name || String(failure));
      return false;
    }
  }

  // A value the program set aside as damaged moves under a key of its own once, and leaves its
  // own key, so the next load is clean. Where the copy does not fit even without the damaged
  // value beside it, it is dropped, with one line.
  function storageSetAside(key, asideKey, text) {
    const removeDamaged = () => {
      for (const name of [slotOf(key, "a"), slotOf(key, "b"), switchOf(key)]) localStorage.removeItem(name);
    };
    const copy = () => {
      localStorage.setItem(slotOf(asideKey, "a"), text);
      localStorage.setItem(switchOf(asideKey), "a");
    };
    try {
      try {
        copy();
        removeDamaged();
      } catch (full) {
        localStorage.removeItem(slotOf(asideKey, "a"));
        removeDamaged();
        try {
          copy();
        } catch (stillFull) {
          localStorage.removeItem(slotOf(asideKey, "a"));
          console.error("genesis: the damaged copy of " + key + " (" + text.length + " characters) does not fit in " +
                        "the browser's storage (" + (stillFull.name || String(stillFull)) + "); dropped");
        }
      }
    } catch (failure) {
      loseStorage(failure.name || String(failure));
    }
  }

  // Only the changed rectangle goes into the canvas, straight from the program's one picture in its
  // memory: the rows that hold it are seen as an image of their own, of which the rectangle is put.
  // (A rectangle of an image of the whole picture costs Chromium nearly as much as the whole.) The
  // picture and the canvas hold only the content; where the page is of another shape than the
  // content, the canvas is placed, one pixel per device pixel, where the content lies in the
  // page's whole width of windowWidth pixels, over the page's colour, which is the letterbox's.
  let placed = "";
  // The canvas keeps the last picture, and takes only what changed; one whose pixels the browser
  // dropped (its context lost, then given back) is blank, and takes the whole picture again.
  canvas.addEventListener("contextrestored", () => Module._genesis_web_picture_lost());
  function blit(pixels, width, height, x, y, w, h, contentX, contentY, windowWidth) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      context = null;
    }
    const placing = [windowWidth, contentX, contentY].join(" ");
    if (placing !== placed) {
      placed = placing;
      const cssPerPixel = canvas.getBoundingClientRect().width / windowWidth;
      canvas.style.objectPosition = contentX * cssPerPixel + "px " + contentY * cssPerPixel + "px";
    }
    if (!context) context = canvas.getContext("2d", { alpha: false });
    const rows = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset + y * width * 4, h * width * 4);
    context.putImageData(new ImageData(rows, width, h), 0, y, x, 0, w, h);
    if (!window.genesisFirstPicture) {
      window.genesisFirstPicture = performance.now();
      // The program's own picture shows from the same paint on.
      document.getElementById("launch")?.remove();
      console.info("genesis: first picture " + Math.round(window.genesisFirstPicture - started) +
                   " ms after the page script started, " + Math.round(window.genesisFirstPicture) +
                   " ms after navigation");
      keepForOfflineAfter("program");
    }
  }

  function element(item) {
    let node;
    if (item.role === "button" || item.role === "textbox") {
      node = document.createElement("button");
      node.type = "button";
      if (item.role === "textbox") node.setAttribute("role", "textbox");
      node.addEventListener("click", () => Module._genesis_web_activate(item.id));
    } else if (item.role === "heading") {
      node = document.createElement("h1");
      node.tabIndex = -1;
    } else {
      node = document.createElement("p");
    }
    node.textContent = item.name;
    node.dataset.id = item.id;
    return node;
  }

  // A new heading (a chapter stepped to or jumped to) is announced, and the reader's focus moves
  // to it, so that reading goes on from the top of the new chapter.
  const announce = document.getElementById("announce");
  let shownHeading = null;
  function followHeading() {
    const heading = mirror.querySelector("h1");
    const words = heading ? heading.textContent : null;
    if (words === shownHeading) return false;
    shownHeading = words;
    if (!heading) return;
    announce.textContent = words;
    if (document.activeElement !== typing) heading.focus({ preventScroll: true });
    return true;
  }

  // Rebuilds the copy only when what it says changed; otherwise only moves its elements, so a
  // scrolling column does not make the screen reader start over.
  function updateMirror(json) {
    const report = JSON.parse(json);
    const shape = report.items.map((item) => item.id + item.role + item.name).join("\u0000");
    if (shape !== mirrorShape) {
      mirrorShape = shape;
      // The element in focus is rebuilt too; its new copy takes the focus over.
      const focused = mirror.contains(document.activeElement) ? document.activeElement.dataset.id : null;
      mirror.replaceChildren(...report.items.map(element));
      if (!followHeading() && focused !== null) {
        const again = [...mirror.children].find((node) => node.dataset.id === focused);
        if (again) again.focus({ preventScroll: true });
      }
    }
    if (mirror.dataset.screen !== report.screen) mirror.dataset.screen = report.screen;
    const nodes = mirror.children;
    report.items.forEach((item, i) => place(nodes[i], item.x, item.y, item.w, item.h));
  }

  // An element is moved by a translation, which lays nothing out again: a column that scrolls
  // moves every element of the copy at each frame.
  function place(node, x, y, width, height) {
    const style = node.style;
    style.transform = "translate(" + x + "px, " + y + "px)";
    const w = width + "px";
    const h = height + "px";
    if (style.width !== w) style.width = w;
    if (style.height !== h) style.height = h;
  }

  // The elements of the last copy, moved: x, y, width and height of each, in tenths of CSS pixels.
  function moveMirror(places) {
    const nodes = mirror.children;
    for (let i = 0; i < nodes.length && 4 * i + 3 < places.length; i += 1) {
      place(nodes[i], places[4 * i] / 10, places[4 * i + 1] / 10, places[4 * i + 2] / 10, places[4 * i + 3] / 10);
    }
  }

  // The hidden field holds one blank before the caret, so that a phone's keyboard, which often
  // sends no key code, still shows an erase as a shorter value.
  const sentinel = " ";
  function resetTyping() {
    typing.value = sentinel;
    typing.setSelectionRange(1, 1);
  }
  function typed() {
    const value = typing.value;
    if (!value.startsWith(sentinel)) {
      Module._genesis_web_key(4);  // backspace
      if (value.length > 0) Module.ccall("genesis_web_typed", null, ["string"], [value]);
    } else if (value.length > sentinel.length) {
      Module.ccall("genesis_web_typed", null, ["string"], [value.slice(sentinel.length)]);
    }
    resetTyping();
  }
  // A word being composed (an input method, a phone's suggestions) is handed over once it is done.
  typing.addEventListener("input", (event) => {
    if (!event.isComposing) typed();
  });
  typing.addEventListener("compositionend", typed);

  function focusTyping(x, y, width, height, label) {
    const style = typing.style;
    style.left = x + "px";
    style.top = y + "px";
    style.width = Math.max(width, 1) + "px";
    style.height = Math.max(height, 1) + "px";
    typing.setAttribute("aria-label", label);
    typing.removeAttribute("aria-hidden");
    if (document.activeElement !== typing) {
      typing.focus({ preventScroll: true });
      resetTyping();
    }
  }

  function blurTyping() {
    if (document.activeElement === typing) typing.blur();
    typing.style.top = "-100px";
    // Put away, it is no field a screen reader should find.
    typing.setAttribute("aria-hidden", "true");
  }

  // The browser's back (a phone's back gesture) is caught through one extra history entry that
  // is put back each time it is used. The entry remembers how many entries came before the page,
  // and is already there when the page is loaded again.
  const ownEntry = (before) => ({ genesis: true, before });
  if (!(history.state && history.state.genesis)) history.pushState(ownEntry(history.length - 1), "");
  const entriesBefore = history.state.before;
  window.addEventListener("popstate", () => {
    if (closed) return;
    history.pushState(ownEntry(entriesBefore), "");
    Module._genesis_web_back();
  });

  // The app quits on the back key of its home and splash screens. A browser has no app to end,
  // so the page does what quitting means there: it goes back to the page the reader came from,
  // past its own two entries, or, where it is the tab's first page, starts the app again at its
  // splash. Brought back from the browser's page cache after that, it starts again too.
  function close() {
    closed = true;
    blurTyping();
    if (entriesBefore > 0) history.go(-2);
    else location.reload();
  }
  window.addEventListener("pageshow", (event) => {
    if (event.persisted && closed) location.reload();
  });

  // A tab opened without a way back to this page; the browser answers nothing about it then.
  function stop(reason) {
    closed = true;
    blurTyping();
    tell("O leitor parou por um erro. (The reader stopped: " + reason + ")");
    keepForOfflineAfter("program");
  }

  // A window moved to a screen of another density keeps its size; the canvas is fitted again
  // through the same resize the program listens to.
  function watchPixelRatio() {
    matchMedia("(resolution: " + devicePixelRatio + "dppx)").addEventListener("change", () => {
      window.dispatchEvent(new Event("resize"));
      watchPixelRatio();
    }, { once: true });
  }
  watchPixelRatio();

  function openTab(url) {
    window.open(url, "_blank", "noopener");
  }

  function share(title, text) {
    if (typeof navigator.share !== "function") return false;
    navigator.share(title ? { title, text } : { text }).catch((failure) => {
      if (failure.name === "AbortError") return;  // the user closed the browser's sheet
      console.info("genesis: the browser did not share (" + failure.name + "); the app's share sheet shows it");
      Module._genesis_web_share_refused();
    });
    return true;
  }

  function copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch((failure) =>
        console.error("genesis: the clipboard refused the text (" + (failure.name || failure) + ")"));
      return true;
    }
    return false;
  }

  // A file for the reader to keep is downloaded under its name.
  function offerFile(name, type, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      link.hidden = true;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    } catch (failure) {
      console.error("genesis: the browser refused the download of " + name + " (" + (failure.name || failure) + ")");
      return false;
    }
  }

  // A file the reader picks is read whole, unless it is larger than the program takes, and kept
  // until the program takes it (Module._genesis_web_file_picked). Only the latest pick counts.
  let picking = null;
  let lastPicked = { name: "", bytes: new Uint8Array(0), error: "" };
  function pickFile(kinds, most, asked) {
    if (picking) picking.remove();
    const chooser = document.createElement("input");
    chooser.type = "file";
    chooser.accept = kinds;
    chooser.hidden = true;
    const done = () => {
      chooser.remove();
      if (picking === chooser) picking = null;
    };
    chooser.addEventListener("cancel", done);
    chooser.addEventListener("change", async () => {
      const file = chooser.files && chooser.files[0];
      done();
      if (!file) return;
      const picked = { name: file.name, bytes: new Uint8Array(0), error: "" };
      if (file.size > most) {
        picked.error = "it is larger than " + most + " bytes";
      } else {
        try {
          picked.bytes = new Uint8Array(await file.arrayBuffer());
        } catch (failure) {
          picked.error = "it cannot be read (" + (failure.name || failure) + ")";
        }
      }
      lastPicked = picked;
      Module._genesis_web_file_picked(asked);
    });
    document.body.appendChild(chooser);
    picking = chooser;
    chooser.click();
  }
  const picked = () => lastPicked;

  // Enter and space on an element of the copy press it, as the browser does for a button.
  const copyHasFocus = () => mirror.contains(document.activeElement);

  window.GenesisPage = {
    storageRead, storageWrite, storageSetAside, blit, updateMirror, moveMirror, focusTyping, blurTyping, close, stop,
    openTab, share, copyText, offerFile, pickFile, picked, copyHasFocus, started,
  };

  // The program is compiled as its bytes arrive (the page's preload asked for them first), while
  // genesis.js is still on its way and being read; its start then only instantiates it. A server
  // that does not send it as application/wasm gets it compiled whole once it is in.
  const fetchProgram = () => fetch("genesis.wasm", { credentials: "same-origin" });
  const compiled = WebAssembly.compileStreaming(fetchProgram()).catch((failure) => {
    console.warn("genesis: the program is compiled once it is all in (" + (failure.message || failure) + ")");
    return fetchProgram().then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  });

  const stopped = (what) => {
    tell("O leitor parou por um erro. (The reader stopped: " + what + ")");
    keepForOfflineAfter("program");
  };
  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: stopped,
    instantiateWasm(imports, instantiated) {
      compiled.then((module) => WebAssembly.instantiate(module, imports).then((instance) => instantiated(instance, module)))
        .catch((failure) => stopped(failure.message || String(failure)));
      return {};
    },
  };

  // The service worker keeps the page's files for the next visit, offline too. Where it cannot be
  // had (a page on http away from this machine, storage refused) the page works online as before.
  function keepForOffline() {
    const online = "; the page works online only";
    if (!("serviceWorker" in navigator)) {
      console.warn("genesis: this browser keeps no files for offline use here (service workers need https)" + online);
      return;
    }
    navigator.serviceWorker.register("service-worker.js").then((registration) => {
      const installing = registration.installing;
      if (!installing) return;
      installing.addEventListener("statechange", () => {
        if (installing.state === "redundant" && !registration.active) {
          console.warn("genesis: the browser did not keep the page's files for offline use" + online);
        }
      });
    }, (failure) => {
      console.warn("genesis: the page's files are not kept for offline use (" + (failure.message || failure) + ")" +
                   online);
    });
  }
  // The worker, once registered, fetches and checks every file of the build: that waits until the
  // page has loaded and the program has shown its first picture (or stopped), and then for a
  // moment when the page is idle, so that it takes nothing from the program's start.
  const offlineWaitsFor = new Set(["load", "program"]);
  function keepForOfflineAfter(what) {
    if (!offlineWaitsFor.delete(what) || offlineWaitsFor.size > 0) return;
    if (typeof requestIdleCallback === "function") requestIdleCallback(keepForOffline, { timeout: 2000 });
    else setTimeout(keepForOffline, 0);
  }
  window.addEventListener("load", () => keepForOfflineAfter("load"), { once: true });

  const script = document.createElement("script");
  script.src = "genesis.js";
  script.async = true;
  script.onerror = () => {
    tell("genesis.js could not be loaded.");
    keepForOfflineAfter("program");
  };
  document.body.appendChild(script);
})();
