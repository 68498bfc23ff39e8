"""The web page in headless chromium with the CPU slowed fourfold (the
DevTools protocol's throttling), beside a bare page that loads a
one-function WebAssembly module and shows one label: the transfer gzipped,
navigation until the main window takes input on a first and a repeat
visit, and a keystroke until every figure is updated.
  python3 bench/sida.py BUILD/webb BARE_FOLDER"""
import functools, gzip, http.server, os, statistics, sys, tempfile, threading, time
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SIDA, BAR = sys.argv[1:3]
FLAGGOR = ('--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking '
           '--disable-component-update --disable-sync').split()


def server(mapp):
    h = functools.partial(type('H', (http.server.SimpleHTTPRequestHandler,), {'log_message': lambda *a: None}),
                          directory=mapp)
    s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), h)
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return f'http://127.0.0.1:{s.server_address[1]}/'


def webbläsare():
    o = webdriver.ChromeOptions()
    for f in FLAGGOR + [f'--user-data-dir={tempfile.mkdtemp()}']:
        o.add_argument(f)
    d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)
    d.set_window_size(360, 740)
    d.execute_cdp_cmd('Emulation.setCPUThrottlingRate', {'rate': 4})
    return d


def tills_klar(d, url):
    """Milliseconds from navigation start until the page says it takes input."""
    d.get(url)
    for _ in range(2000):
        t = d.execute_script('return document.documentElement.dataset.klar && performance.now()')
        if t:
            return t
        time.sleep(0.005)
    raise SystemExit('the page did not start')


def gzippat(mapp):
    return sum(len(gzip.compress(open(os.path.join(mapp, f), 'rb').read(), 9)) for f in os.listdir(mapp)
               if os.path.isfile(os.path.join(mapp, f)))


SKEDEN = ('lv-modul', 'lv-mapp', 'lv-kärnan', 'lv-ritad')


def skeden(d):
    """The page's marks of start-up, in milliseconds from navigation; none on the bare page."""
    return d.execute_script('return arguments[0].map((n) => (performance.getEntriesByName(n)[0] || {}).startTime)',
                            list(SKEDEN))


def besök(url, gånger=5):
    första, andra, märken = [], [], {'first': [], 'repeat': []}
    for _ in range(gånger):
        d = webbläsare()
        första.append(tills_klar(d, url))
        märken['first'].append(skeden(d))
        andra.append(tills_klar(d, url))  # the same profile: the service worker's and the HTTP cache
        märken['repeat'].append(skeden(d))
        d.quit()
    for besöket, lista in märken.items():
        if lista[0][0] is not None:
            medianer = [statistics.median(m[i] for m in lista) for i in range(len(SKEDEN))]
            print(f'  page, {besöket} visit: ' + ', '.join(f'{n} {t:.0f} ms' for n, t in zip(SKEDEN, medianer)))
    return statistics.median(första), statistics.median(andra)


sida, bar = server(SIDA), server(BAR)
print(f'transfer, gzip -9: page {gzippat(SIDA) / 1000:.0f} KB, bare page {gzippat(BAR) / 1000:.1f} KB')
ps, pa = besök(sida)
bs, ba = besök(bar)
print(f'to ready, CPU ×4, first visit: page {ps:.0f} ms, bare {bs:.0f} ms, ratio {ps / bs:.2f}')
print(f'to ready, CPU ×4, repeat visit: page {pa:.0f} ms, bare {ba:.0f} ms, ratio {pa / ba:.2f}')

# A keystroke: the input event handled, the core's reply applied, every
# figure written, timed in the page until the next frame is due.
d = webbläsare()
d.set_script_timeout(120)
tills_klar(d, sida)
tider = d.execute_async_script('''
  const klar = arguments[arguments.length - 1];
  const vänta = (ms) => new Promise((r) => setTimeout(r, ms));
  const k = (namn) => document.querySelector(`[data-kontroll="${namn}"]`);
  const stängRutor = () => document.querySelectorAll('dialog[open] button').forEach((b) => b.click());
  (async () => {
    // A first start asks for the hour factor before the main window shows.
    await vänta(500);
    stängRutor();
    const faktor = k('ÄndraFack.txtTimfaktor');
    faktor.value = '175';
    faktor.dispatchEvent(new Event('input', { bubbles: true }));
    await vänta(300);
    k('ÄndraFack.cmdSpara').click();
    await vänta(500);
    stängRutor();
    k('ÄndraFack.cmdStäng').click();
    await vänta(500);
    const ruta = k('txtVardPeng');
    const figur = k('lblTimmarÖvertid');
    const tider = [];
    for (let i = 0; i < 40; i++) {
      const text = i % 2 ? '1,5' : '2';
      const före = figur.textContent;
      const t0 = performance.now();
      ruta.value = text;
      ruta.dispatchEvent(new Event('input', { bubbles: true }));
      while (figur.textContent === före && performance.now() - t0 < 1000) await vänta(0);
      tider.push(performance.now() - t0);
      await vänta(20);
    }
    klar(tider);
  })();''')
d.quit()
tider.sort()
print(f'keystroke to every figure, CPU ×4: median {statistics.median(tider):.1f} ms, '
      f'slowest {tider[-1]:.1f} ms of {len(tider)}')
