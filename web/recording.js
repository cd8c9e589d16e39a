// Recording and replaying in the page: ?record=1 records the game's input as it is played, and
// the pause panel's "Save replay" downloads it; ?replay=URL (a recording on this site) plays one
// back, with the recorded seed, screen, settings and input, touching nothing kept by the page.
'use strict';

const kRecordingOptions = ['record', 'replay'];
const kRecordingFile = '/recording/replay.txt';
const kReplayFile = '/input/replay.txt';

// The game's arguments for the recording options, and the file to put in place before it starts.
async function recordingArguments(query) {
  const args = [];
  let replay = null;
  if (query.get('record') === '1') args.push('--record', kRecordingFile);
  else if (query.has('record')) throw new Error(`record: '${query.get('record')}' is not 1`);
  if (query.has('replay')) {
    const url = new URL(query.get('replay'), location.href);
    if (url.origin !== location.origin) throw new Error(`replay: '${url}' is not on this site`);
    const response = await fetch(url);
    if (!response.ok) throw new Error(`replay: cannot fetch '${url}' (${response.status})`);
    replay = await response.text();
    args.push('--replay', kReplayFile);
  }
  const prepare = () => {
    FS.mkdirTree('/recording');
    if (replay !== null) {
      FS.mkdirTree('/input');
      FS.writeFile(kReplayFile, replay);
    }
  };
  return {args, replaying: replay !== null, prepare};
}
