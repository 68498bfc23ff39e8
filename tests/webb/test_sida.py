"""The web page in headless chromium: typed months against lonvimra-calc,
every window and its boxes' names, the phone's layout, and what the page
keeps between visits and offline.
  python3 tests/webb/test_sida.py BUILD/webb BUILD/lonvimra-calc.js OUT_FOLDER"""
import functools, http.server, json, os, random, shutil, subprocess, sys, tempfile, threading, time, unittest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SIDA, CALC, UT = sys.argv[1:4]
FLAGGOR = ('--headless --no-sandbox --disable-gpu --disable-quic --no-first-run --disable-background-networking '
           '--disable-component-update --disable-sync').split()


class Server:
    """BUILD/webb on 127.0.0.1, restartable on the same port (the same origin)."""
    def __init__(self, mapp=SIDA):
        self.port = 0
        self.mapp = mapp
        self.start()

    def start(self):
        h = functools.partial(type('H', (http.server.SimpleHTTPRequestHandler,), {'log_message': lambda *a: None}),
                              directory=self.mapp)
        http.server.ThreadingHTTPServer.allow_reuse_address = True
        self.srv = http.server.ThreadingHTTPServer(('127.0.0.1', self.port), h)
        self.port = self.srv.server_address[1]
        threading.Thread(target=self.srv.serve_forever, daemon=True).start()

    def stopp(self):
        if self.srv:  # once: shutdown() waits for a loop that runs
            self.srv.shutdown()
            self.srv.server_close()
            self.srv = None

    url = property(lambda self: f'http://127.0.0.1:{self.port}/')


def webbläsare(profil, bredd=360, höjd=740):
    o = webdriver.ChromeOptions()
    for f in FLAGGOR + [f'--user-data-dir={profil}']:
        o.add_argument(f)
    d = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=o)
    d.set_window_size(bredd, höjd)
    return d


def öppna(d, url):
    d.get(url)
    for _ in range(300):
        if d.execute_script('return document.documentElement.dataset.klar'):
            return
        time.sleep(0.05)
    raise AssertionError('the page did not start')


def vänta(d, css, synlig=True, sekunder=10):
    slut = time.monotonic() + sekunder
    while time.monotonic() < slut:
        e = [e for e in d.find_elements(By.CSS_SELECTOR, css) if not synlig or e.is_displayed()]
        if e:
            return e[0]
        time.sleep(0.05)
    raise AssertionError(f'no {css}')


def k(d, namn):
    return vänta(d, f'[data-kontroll="{namn}"]', synlig=False)


def svara_ok(d):
    vänta(d, 'dialog[open] .rutaknapp').click()


def skriv(d, namn, text):
    """Key by key, as a worker types, into an empty box."""
    e = k(d, namn)
    d.execute_script('arguments[0].scrollIntoView({block: "center"})', e)
    e.click()
    e.send_keys('\ue009a\ue000', '\ue017')  # Ctrl+A, Delete
    for tecken in text:
        e.send_keys(tecken)


def menyval(d, namn):
    """A menu item through the one menu button of the narrow screen."""
    d.find_element(By.CSS_SELECTOR, 'section.fönster:not([hidden]) .menyknapp').click()
    e = k(d, namn)
    # A submenu's item shows once its parent is opened.
    if not e.is_displayed():
        d.execute_script('arguments[0].closest(".undermeny").hidden = false', e)
    d.execute_script('arguments[0].scrollIntoView({block: "center"})', e)
    e.click()


def första_start(d):
    """An empty folder asks for the hour factor first, as the desktop does."""
    svara_ok(d)
    skriv(d, 'ÄndraFack.txtTimfaktor', '175')
    k(d, 'ÄndraFack.cmdSpara').click()
    k(d, 'ÄndraFack.cmdStäng').click()


def välj(d, namn, i):
    k(d, namn).find_elements(By.CSS_SELECTOR, 'option:not([disabled])')[i].click()


def arbetsplats(d, lön='20000'):
    """A workplace and pay group, which a month needs to be worked out or saved."""
    menyval(d, 'mnuAv')
    k(d, 'frmÄndraNivå.optBef(1)').click()
    skriv(d, 'frmÄndraNivå.txtLön(0)', lön)
    k(d, 'frmÄndraNivå.cmdSpara').click()
    k(d, 'frmÄndraNivå.cmdStäng').click()
    välj(d, 'cboAV', 0)


FÖRSTA = ['ÄndraFack.txtTimfaktor=1', 'ÄndraFack.txtTimfaktor=17', 'ÄndraFack.txtTimfaktor=175',
          'ÄndraFack.cmdSpara', 'ÄndraFack.cmdStäng']
RUTOR = ['txtVardPeng', 'txtVardKomp', 'txtFriVardPeng', 'txtFriVardKomp', 'txtSöndagPeng', 'txtSöndagKomp',
         'txtHemTidigare', 'txtKarens', 'txtSjukHemma', 'txtVårdaBarn']
# Texts the core keeps as typed at every key: their prefixes are what it sees.
TEXTER = ['2', '1,5', '12', '0,75', '3,25', '8', '40', '7,5']


def kör(mapp, *åtgärder):
    """lonvimra-calc under node on the folder: what it prints."""
    return subprocess.run(['node', '--no-experimental-fetch', CALC, '--dir', mapp, *åtgärder],
                          capture_output=True, text=True, check=True, env={**os.environ, 'TZ': 'UTC'}).stdout


def calc(åtgärder):
    with tempfile.TemporaryDirectory() as mapp:
        ut = kör(mapp, *åtgärder)
    return dict(r.split('=', 1) for r in ut.splitlines() if '=' in r and not r.startswith(('message', 'print')))


KÄLLA = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Bygget(unittest.TestCase):
    def test_manifestet_från_skrivbordsfilen(self):
        with open(os.path.join(KÄLLA, 'packaging/se.lonvimra.lonvimra.desktop'), encoding='utf-8') as f:
            fält = dict(r.rstrip('\n').split('=', 1) for r in f if '=' in r)
        with open(os.path.join(SIDA, 'lonvimra.webmanifest'), encoding='utf-8') as f:
            m = json.load(f)
        self.assertEqual((m['name'], m['description']), (fält['Name'], fält['Comment[sv]']))
        self.assertTrue(os.path.isfile(os.path.join(SIDA, m['icons'][0]['src'])))

    def test_cachens_namn_följer_filerna(self):
        """A changed file names a new cache; the same files the same one."""
        def cache(ändra):
            with tempfile.TemporaryDirectory() as t:
                shutil.copytree(os.path.join(KÄLLA, 'webb'), os.path.join(t, 'k'))
                shutil.copytree(SIDA, os.path.join(t, 'ut'))
                if ändra:
                    with open(os.path.join(t, 'k', ändra), 'a') as f:
                        f.write('\n')
                subprocess.run(['cmake', f'-DKALLA={t}/k', f'-DPACKNING={KÄLLA}/packaging', f'-DUT={t}/ut', '-P',
                                f'{t}/k/sida.cmake'], check=True)
                with open(os.path.join(t, 'ut', 'sw.js')) as f:
                    return next(r for r in f if r.startswith('const CACHE'))
        förut = cache(None)
        self.assertEqual(cache(None), förut)
        for fil in ('stil.css', 'ritning.js', 'index.html'):
            with self.subTest(fil=fil):
                self.assertNotEqual(cache(fil), förut)


class Sidan(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(UT, ignore_errors=True)  # the profiles of the last run
        os.makedirs(UT)
        cls.server = Server()

    @classmethod
    def tearDownClass(cls):
        cls.server.stopp()

    def ny(self, profil=None, **storlek):
        d = webbläsare(profil or tempfile.mkdtemp(prefix='profil-', dir=UT), **storlek)
        self.addCleanup(d.quit)
        öppna(d, self.server.url)
        return d

    def test_typade_månader_som_lonvimra_calc(self):
        for frö in (1, 2, 3):
            with self.subTest(frö=frö):
                slump = random.Random(frö)
                d = self.ny()
                första_start(d)
                åtgärder = list(FÖRSTA)
                skatt = slump.randrange(0, 6)
                for i in range(skatt):
                    d.find_element(By.CSS_SELECTOR, '[data-kontroll="UpDownSkatt"] .pil-upp').click()
                    åtgärder.append(f'UpDownSkatt={i + 1}')
                for ruta in slump.sample(RUTOR, 4):
                    text = slump.choice(TEXTER)
                    skriv(d, ruta, text)
                    åtgärder += [f'{ruta}={text[:n]}' for n in range(1, len(text) + 1)]
                väntat = calc(åtgärder)
                visat = {e.get_attribute('data-kontroll'): e.text for e in d.find_elements(
                    By.CSS_SELECTOR, 'section[data-form="frmLön4"] output[data-kontroll]')}
                self.assertGreater(len(visat), 20)
                for namn, text in visat.items():
                    self.assertEqual(text, väntat[namn], f'{namn} after {åtgärder}')

    # Each window from its menu item, and some of its boxes with the
    # caption that names them (hand-read from the declared windows).
    FÖNSTER = [
        ('mnuAv', 'frmÄndraNivå', [('txtLön(0)', 'Lön')]),
        ('mnuAtt', 'ÄndraATT', [('txtBeskrivningAtt(0)', 'Text'), ('txtErsättning(3)', 'Tilläggsbelopp')]),
        ('mnuFack', 'ÄndraFack', [('txtTimfaktor', 'Skriv antal timmar som månadslönen är beräknad på. Rekommenderar 175')]),
        ('mnuResultatlön', 'frmÄndraResultatlön', [('txtÄndraResultatlön', 'Ändra belopp')]),
        ('mnuSjuklön', 'frmSjuk', [('txtProcentSjuklön', 'Antal procent av lönen som är sjukersättning')]),
        ('mnuSkatt', 'frmSkatt', [('txtÅr', 'År, om filen inte anger det')]),
        ('mnuStatistik', 'frmStatistik', []),
        ('mnuOm', 'frmOm', []),
        ('mnuÅret', 'Året', []),
    ]
    # The phone's keys: for figures, or for names and titles.
    TANGENTBORD = [('txtVardPeng', 'decimal'), ('txtVardProdPeng', 'decimal'), ('txtKarens', 'decimal'),
                   ('frmÄndraNivå.txtLön(0)', 'decimal'), ('frmÄndraNivå.txtBefa(1)', None),
                   ('ÄndraATT.txtBeskrivningAtt(0)', None), ('ÄndraATT.txtErsättning(0)', 'decimal'),
                   ('frmÄndraResultatlön.txtÄndraNamnResultatlön', None),
                   ('frmÄndraResultatlön.txtÄndraResultatlön', 'decimal')]

    def test_varje_fönster_namn_och_telefonens_mått(self):
        d = self.ny()
        första_start(d)
        self.assertEqual(k(d, 'txtKarens').accessible_name, 'Antalet karensdagar')
        for ruta, läge in self.TANGENTBORD:
            self.assertEqual(k(d, ruta).get_attribute('inputmode'), läge, ruta)
        arbetsplats(d, '123456')  # the statistics need a month worked out; the widest tax figures
        menyval(d, 'mnuSkatt')
        k(d, 'frmSkatt.optSkatt(1)').click()
        välj(d, 'frmSkatt.cboKolumn', 2)
        k(d, 'frmSkatt.cmdSpara').click()
        k(d, 'frmSkatt.cmdStäng').click()
        self.assertEqual(k(d, 'lblSkattProcent').text, 'T33/3')
        self.mät(d, 'frmLön4')
        for meny, form, namn in self.FÖNSTER:
            with self.subTest(form=form):
                menyval(d, meny)
                f = d.find_element(By.CSS_SELECTOR, f'section[data-form="{form}"]')
                self.assertTrue(f.is_displayed())
                for ruta, väntat in namn:
                    self.assertEqual(k(d, f'{form}.{ruta}').accessible_name, väntat)
                if form == 'frmÄndraNivå':  # an option clicked shows as chosen once the core says so
                    k(d, f'{form}.optBef(2)').click()
                    time.sleep(0.2)
                    self.assertTrue(k(d, f'{form}.optBef(2)').is_selected())
                for e in f.find_elements(By.CSS_SELECTOR, 'input[type=text]'):
                    if e.is_displayed():
                        self.assertNotEqual(e.accessible_name, '', e.get_attribute('data-kontroll'))
                self.mät(d, form)
                d.find_element(By.CSS_SELECTOR, f'section[data-form="{form}"] .stängknapp').click()

    def mät(self, d, form):
        """At 360 px: nothing wider than the page, no text cut off or under 16 px, targets 44 px high."""
        fel = d.execute_script('''
          const f = document.querySelector(`section[data-form="${arguments[0]}"]`), fel = [];
          if (document.documentElement.scrollWidth > document.documentElement.clientWidth) fel.push('page scrolls sideways');
          for (const e of f.querySelectorAll('*')) {
            if (!e.offsetParent || !e.getClientRects().length) continue;
            const r = e.getBoundingClientRect(), s = getComputedStyle(e), namn = e.dataset.kontroll || e.className;
            if (r.right > innerWidth + 0.5 || r.left < -0.5) fel.push(`${namn} outside the page`);
            if (e.scrollWidth > e.clientWidth + 1 && s.overflowX !== 'visible') fel.push(`${namn} cut off`);
            if ([...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim()) && parseFloat(s.fontSize) < 16)
              fel.push(`${namn} in ${s.fontSize}`);
            if (e.matches('input[type=text], select, button') && r.height < 44) fel.push(`${namn} ${r.height} px high`);
            const text = document.createRange();
            text.selectNodeContents(e);
            // A figure ("5878,00", "T33/3", "100,00 %") on one line.
            if (e.matches('output, .k-etikett') && !/\p{L}{2}/u.test(e.textContent) &&
                new Set([...text.getClientRects()].map((r) => Math.round(r.top))).size > 1)
              fel.push(`${namn} on two lines`);
          }
          for (const rad of f.querySelectorAll('.rad')) {
            const delar = [...rad.children].filter((e) => e.offsetParent).map((e) => [e, e.getBoundingClientRect()]);
            for (const [a, ra] of delar) for (const [b, rb] of delar)
              if (a !== b && ra.left < rb.left && ra.right > rb.left + 0.5 && ra.bottom > rb.top && rb.bottom > ra.top)
                fel.push(`${a.dataset.kontroll} over ${b.dataset.kontroll}`);
          }
          return fel;''', form)
        self.assertEqual(fel, [], form)
        höjd = d.execute_script('return document.documentElement.scrollHeight')
        d.set_window_size(360, max(740, höjd + 140))
        d.save_screenshot(os.path.join(UT, f'{form}-360.png'))
        d.set_window_size(360, 740)

    # Keys as on the desktop, at the declared layout: (start in, keys, where
    # the focus is then, windows shown then).
    TANGENTER = [
        ('txtVardPeng', [Keys.TAB], 'txtVardKomp', ['frmLön4']),
        ('txtVardKomp', [(Keys.SHIFT, Keys.TAB)], 'txtVardPeng', ['frmLön4']),
        ('txtVårdaBarn', [Keys.TAB], 'txtSjukHemma', ['frmLön4']),  # the declared order, not the page's
        ('txtVardPeng', [(Keys.ALT, 'i'), Keys.ESCAPE], 'txtVardPeng', ['frmLön4']),
        ('txtVardPeng', [(Keys.ALT, 'i'), 'mnuFack'], 'ÄndraFack.txtÄndraFackavgift', ['frmLön4', 'ÄndraFack']),
        ('txtVardPeng', [(Keys.ALT, 'i'), 'mnuFack', Keys.ESCAPE], 'txtVardPeng', ['frmLön4']),
    ]

    def test_tangenter_och_en_andra_flik(self):
        d = self.ny(bredd=1280, höjd=900)
        första_start(d)
        for start, tangenter, fokus, synliga in self.TANGENTER:
            with self.subTest(start=start, tangenter=tangenter):
                k(d, start).click()
                for t in tangenter:
                    if isinstance(t, tuple):
                        ActionChains(d).key_down(t[0]).send_keys(t[1]).key_up(t[0]).perform()
                    elif t.startswith('mnu'):
                        k(d, t).click()
                    else:
                        ActionChains(d).send_keys(t).perform()
                time.sleep(0.1)
                self.assertEqual(d.switch_to.active_element.get_attribute('data-kontroll'), fokus)
                self.assertEqual([f.get_attribute('data-form') for f in d.find_elements(
                    By.CSS_SELECTOR, 'section.fönster') if f.is_displayed()], synliga)
        # Another tab of the same folder may look but not write.
        self.assertFalse(d.find_element(By.ID, 'banderoll').is_displayed())
        d.switch_to.new_window('tab')
        öppna(d, self.server.url)
        self.assertIn('inget sparas', vänta(d, '#banderoll').text)

    def test_kopian_flyttas_mellan_sidan_och_lonvimra_calc(self):
        """A copy saved in the page restores in lonvimra-calc's folder, and one
        lonvimra-calc saves restores in the page, hour factor and all."""
        d = self.ny()
        första_start(d)
        # The download's bytes, as the browser would have saved them.
        d.execute_script("""const skapa = URL.createObjectURL;
            URL.createObjectURL = (blob) => {
              blob.arrayBuffer().then((b) => { window.nedladdat = Array.from(new Uint8Array(b)); });
              return skapa.call(URL, blob);
            };
            HTMLAnchorElement.prototype.click = function () { window.nedladdatNamn = this.download; };""")
        menyval(d, 'mnuSparaKopia')
        svara_ok(d)
        for _ in range(100):
            bytes_ = d.execute_script('return window.nedladdat')
            if bytes_:
                break
            time.sleep(0.05)
        self.assertTrue(d.execute_script('return window.nedladdatNamn').endswith('.lvk'))
        with tempfile.TemporaryDirectory() as t:
            with open(f'{t}/från sidan.lvk', 'wb') as f:
                f.write(bytes(bytes_))
            ut = kör(f'{t}/mapp', '--restore', f'{t}/från sidan.lvk', '--all', 'mnuFack')
            self.assertIn('ÄndraFack.txtTimfaktor=175\n', ut)
            kör(f'{t}/mapp', '--backup', f'{t}/från calc.lvk', 'mnuFack', 'ÄndraFack.txtTimfaktor=160', 'ÄndraFack.cmdSpara')
            menyval(d, 'mnuLäsKopia')
            vänta(d, 'dialog[open] input[type=file]').send_keys(f'{t}/från calc.lvk')
            vänta(d, 'dialog[open] .rutaknapp').click()
            next(b for b in d.find_elements(By.CSS_SELECTOR, 'dialog[open] button') if b.text == 'Ja').click()
            time.sleep(0.3)
            svara_ok(d)
        menyval(d, 'mnuFack')
        self.assertEqual(k(d, 'ÄndraFack.txtTimfaktor').get_attribute('value'), '160')

    def test_kvar_efter_omstart_utan_server_och_i_en_ny_version(self):
        """The months, settings and tax choice are back when the browser starts
        again, with the server gone too, and after a new build has taken over."""
        server = Server(shutil.copytree(SIDA, os.path.join(tempfile.mkdtemp(dir=UT), 'webb')))
        self.addCleanup(server.stopp)
        profil = tempfile.mkdtemp(prefix='profil-', dir=UT)
        d = webbläsare(profil)
        öppna(d, server.url)
        första_start(d)
        arbetsplats(d)
        skriv(d, 'txtVardPeng', '4,5')
        menyval(d, 'mnuSkatt')
        k(d, 'frmSkatt.optSkatt(1)').click()
        k(d, 'frmSkatt.cmdSpara').click()
        k(d, 'frmSkatt.cmdStäng').click()
        menyval(d, 'mnuSparaMånad')
        d.find_element(By.CSS_SELECTOR, 'dialog[open] .rutaknapp').click()  # the month offered
        while d.find_elements(By.CSS_SELECTOR, 'dialog[open]'):
            svara_ok(d)
        brutto = k(d, 'lblÖvertidBrutto').text
        # The service worker has the page's files before the browser goes.
        d.execute_script('return navigator.serviceWorker.ready')
        d.quit()

        def ny_version():
            """A new build: a changed file, and so a new cache name."""
            server.start()
            with open(os.path.join(server.mapp, 'stil.css'), 'a') as f:
                f.write('\n/* ny version */\n')
            with open(os.path.join(server.mapp, 'sw.js'), 'r+') as f:
                sw = f.read().replace("'lonvimra-", "'lonvimra-ny", 1)
                f.seek(0)
                f.write(sw)
            öppna(d, server.url)
            # Fetched while the old version runs, and said; the next visit has it.
            self.assertIn('ny version', vänta(d, '#banderoll', sekunder=60).text)
            öppna(d, server.url)
            self.assertIn('ny version', d.execute_script("return fetch('stil.css').then((r) => r.text())"))
            self.assertEqual([n[:11] for n in d.execute_script('return caches.keys()')], ['lonvimra-ny'])

        for besök, före in (('again', None), ('without the server', server.stopp), ('new version', ny_version)):
            with self.subTest(besök=besök):
                d = webbläsare(profil)
                try:
                    if före:
                        före()
                    öppna(d, server.url)
                    # The hour factor is kept: start-up asks nothing.
                    time.sleep(0.5)
                    self.assertFalse(d.find_elements(By.CSS_SELECTOR, 'dialog[open]'))
                    menyval(d, 'mnuSkatt')
                    self.assertTrue(k(d, 'frmSkatt.optSkatt(1)').is_selected())
                    k(d, 'frmSkatt.cmdStäng').click()
                    self.assertEqual(k(d, 'txtVardPeng').get_attribute('value'), '')
                    menyval(d, 'mnuÖppnaMånad')
                    svara_ok(d)  # the month saved
                    while d.find_elements(By.CSS_SELECTOR, 'dialog[open]'):
                        svara_ok(d)
                    self.assertEqual(k(d, 'txtVardPeng').get_attribute('value'), '4,5')
                    self.assertEqual(k(d, 'lblÖvertidBrutto').text, brutto)
                finally:
                    d.quit()

if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
