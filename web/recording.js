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
    replay = await fetchSiteText(query, 'replay');  // page.js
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
