// The browser game speaks the browser's language: a phone whose browser is Spanish sees the
// title's and the main menu's words in Spanish, and the page's own card too; one asking for
// French, then Spanish, sees Spanish; one set to English sees English; and an address's ?lang=es
// chooses Spanish whatever the browser says. The words are read through the
// page's state hook, as the game shows them.
//
//   node tests/web/languages.mjs
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import assert from 'node:assert/strict';
import { repo, launchPhone, serve, openPage, until, press } from './phone.mjs';

const build = resolve(process.env.SORTIE_WEB_BUILD ?? join(repo, 'build/web'));
const server = await serve(join(build, 'site'));
const work = await mkdtemp(join(tmpdir(), 'sortie-languages-'));

// The start button's caption on the title, the survival button's on the main menu, and the
// page's sideways card, in a browser whose languages are `languages` (its locale, or a list).
let profiles = 0;
async function wordsShown(languages, query = '') {
  const options = languages.includes(',') ? { locale: undefined, args: [`--accept-lang=${languages}`] } : { locale: languages };
  const context = await launchPhone(join(work, `profile-${++profiles}`), options);
  try {
    const p = await openPage(context);
    await p.page.goto(server.url + query);
    const title = await until(p, 'the title screen', (s) => s.screen === 'title' && !s.logo, 30);
    await press(p, 'start', 'title');
    const menu = await until(p, 'the main menu', (s) => s.screen === 'main_menu' && s.captions?.survival, 20);
    return { languages: await p.look('navigator.languages.join()'), start: title.captions.start, survival: menu.captions.survival,
      turn: await p.look("document.getElementById('turn-words').textContent") };
  } finally {
    await context.close();
  }
}

try {
  const spanish = await wordsShown('es-ES');
  assert.match(spanish.languages, /^es/, 'the browser should say it is Spanish');
  assert.deepEqual([spanish.start, spanish.survival], ['JUGAR', 'SUPERVIVENCIA'], 'a Spanish browser sees Spanish');
  assert.equal(spanish.turn, 'Pon el móvil en vertical para volar', "and the page's own card says it in Spanish");
  const english = await wordsShown('en-US');
  assert.deepEqual([english.start, english.survival], ['START', 'SURVIVAL'], 'an English browser sees English');
  assert.equal(english.turn, 'Turn your phone upright to fly');
  // The first of the browser's languages that the game has, not merely the first.
  const second = await wordsShown('fr-FR,es-ES');
  assert.equal(second.languages, 'fr-FR,es-ES');
  assert.deepEqual([second.start, second.survival], ['JUGAR', 'SUPERVIVENCIA'], 'French then Spanish: Spanish');
  const asked = await wordsShown('en-US', '?lang=es');
  assert.deepEqual([asked.start, asked.survival], ['JUGAR', 'SUPERVIVENCIA'], '?lang=es chooses Spanish');
  console.log('languages: Spanish, French-then-Spanish, English and ?lang=es each shown as asked');
} finally {
  server.child.kill();
  await rm(work, { recursive: true, force: true });
}
