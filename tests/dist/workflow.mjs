// The forge's workflow, which cannot run here: actionlint finds nothing in it (and does find a
// fault it is shown), it uses only the forge's own actions at released versions, and what it
// runs is what this project tests: .ci/run on every push and pull request, and on a tag only
// make targets that .ci/run runs too, then the release of what they made.
//   node workflow.mjs <source folder> <site folder's node_modules>
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const [source, modules] = process.argv.slice(2).map((arg) => path.resolve(arg));
const load = (name, file) => import(pathToFileURL(path.join(modules, name, file)).href);
const {createLinter} = await load('actionlint', 'node.mjs');
const YAML = await load('yaml', 'dist/index.js');

const folder = path.join(source, '.github', 'workflows');
const files = fs.readdirSync(folder).filter((name) => /\.ya?ml$/.test(name));
const workflows = files.map((name) => ({
  name, text: fs.readFileSync(path.join(folder, name), 'utf8'),
}));
const steps = workflows.flatMap(({name, text}) =>
  Object.entries(YAML.parse(text).jobs).flatMap(([job, body]) =>
    (body.steps || []).map((step) => ({file: name, job, ...step}))));

// What .ci/run runs: the targets every push is tested with.
const ciTargets = [...fs.readFileSync(path.join(source, '.ci', 'run'), 'utf8')
  .matchAll(/^make ([a-z-]+)$/gm)].map((match) => match[1]);

test('actionlint finds nothing in the workflows, and finds a fault it is shown', async () => {
  const lint = await createLinter();
  assert.ok(workflows.length >= 1);
  for (const {name, text} of workflows) {
    assert.deepEqual(lint(text, name).map((fault) => `${fault.line}:${fault.column} ${fault.message}`), []);
  }
  const broken = 'on: push\njobs:\n  a:\n    runs-on: ubuntu-latest\n    steps:\n' +
                 '      - run: echo ${{ github.tokn }}\n';
  assert.equal(lint(broken, 'broken.yml').length, 1);
});

test('only the forge\'s checkout, upload and pages actions, each at a released version', () => {
  const actions = steps.filter((step) => step.uses).map((step) => step.uses);
  assert.ok(actions.length >= 1);
  for (const action of actions) {
    assert.match(action,
                 /^actions\/(checkout|upload-artifact|upload-pages-artifact|deploy-pages|configure-pages)@v\d+\.\d+\.\d+$/);
  }
});

test('pushes and pull requests run .ci/run; a tag runs only the make targets .ci/run tests', () => {
  const {on} = YAML.parse(workflows.find(({name}) => name === 'ci.yml').text);
  assert.ok('pull_request' in on);
  assert.deepEqual(on.push.tags, ['v*']);
  assert.ok(ciTargets.includes('dist') && ciTargets.includes('test'), `.ci/run: ${ciTargets}`);

  const commands = steps.filter((step) => step.run).flatMap((step) =>
    step.run.split(/&&|\n/).map((command) => ({job: step.job, words: command.trim().split(/\s+/)}))
      .filter(({words}) => words[0]));
  const jobsRunningCi = new Set();
  for (const {job, words} of commands) {
    const [program, ...rest] = words;
    if (program === '.ci/run') {
      jobsRunningCi.add(job);
    } else if (program === 'make') {
      assert.equal(rest.length, 1, `make with more than a target: ${words.join(' ')}`);
      assert.ok(ciTargets.includes(rest[0]), `make ${rest[0]} is not one that .ci/run tests`);
    } else if (program === 'apt-get') {
      // Only what a bare Debian needs before the README's first command, and the forge's client.
      const packages = rest.filter((word) => !word.startsWith('-') && !['update', 'install'].includes(word));
      assert.deepEqual(packages.filter((name) => !['make', 'git', 'gh'].includes(name)), []);
    } else if (program === 'gh') {
      // The release attaches SHA256SUMS and the files it names, with the notes make dist wrote.
      assert.deepEqual(rest.slice(0, 2), ['release', 'create']);
      const line = words.join(' ');
      assert.match(line, / --notes-file release-notes\.md /);
      assert.ok(line.endsWith(' SHA256SUMS $(cut -c67- SHA256SUMS)'), line);
    } else {
      const line = words.join(' ');
      assert.ok(line === 'cd dist' || program === 'test', `a command that nothing tests: ${line}`);
    }
  }
  assert.deepEqual([...jobsRunningCi], ['test']);
});
