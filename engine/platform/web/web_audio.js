// The game's sound through the browser's own audio graph (WebAudio.cpp drives it). Every sound is
// decoded once, off the page's thread, by an offline context, which needs no gesture; a play is a
// buffer source whose playback rate is its pitch and whose gain is its volume, so no pitch is made
// ahead and no sample is touched on the page's thread. The context that sounds is made at the
// player's first gesture, as a browser wants.
var LibraryGatefallAudio = {
  $GatefallAudio: {
    context: null,
    decoder: null,
    master: null,     // every sound, muted or not, with headroom
    musicVolume: null,
    musicDuck: null,
    effects: [],      // by id: {buffer, voices, playing}
    music: null,      // {path, volume, buffer, source}
    muted: false,
    paused: false,
    duckUntil: 0,
    decoded: 0,
    played: 0,

    // Headroom: a chime, a crunch and a burst of pops at once still stay below full scale.
    MASTER_GAIN: 0.75,
    DUCKED_GAIN: 0.3,
    DUCK_RAMP_SECONDS: 0.05,

    decode: function (path, done) {
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (error) {
        err('error: audio: ' + path + ' cannot be read (' + error + '); it stays silent');
        return;
      }
      if (!GatefallAudio.decoder) GatefallAudio.decoder = new OfflineAudioContext(1, 1, 44100);
      GatefallAudio.decoder.decodeAudioData(bytes.buffer).then(function (buffer) {
        GatefallAudio.decoded++;
        done(buffer);
      }, function (error) {
        err('error: audio: ' + path + ' cannot be decoded (' + error + '); it stays silent');
      });
    },

    stopEffects: function () {
      GatefallAudio.effects.forEach(function (effect) {
        effect.playing.splice(0).forEach(function (source) { source.stop(); });
      });
    },

    startMusic: function () {
      var music = GatefallAudio.music;
      var context = GatefallAudio.context;
      if (!context || !music || !music.buffer || music.source) return;
      music.source = context.createBufferSource();
      music.source.buffer = music.buffer;
      music.source.loop = true;
      music.source.connect(GatefallAudio.musicVolume);
      music.source.start();
    }
  },

  gatefall_audio_load_effect: function (id, path, voices) {
    var effect = { buffer: null, voices: voices, playing: [] };
    GatefallAudio.effects[id] = effect;
    GatefallAudio.decode(UTF8ToString(path), function (buffer) { effect.buffer = buffer; });
  },

  gatefall_audio_forget_effects: function () {
    GatefallAudio.stopEffects();
    GatefallAudio.effects = [];
  },

  // In a gesture's handler. False where the browser has no sound.
  gatefall_audio_open: function () {
    var audio = GatefallAudio;
    if (audio.context) return true;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    audio.context = new Context();
    audio.master = audio.context.createGain();
    audio.master.gain.value = audio.muted ? 0 : audio.MASTER_GAIN;
    audio.master.connect(audio.context.destination);
    audio.musicDuck = audio.context.createGain();
    audio.musicDuck.connect(audio.master);
    audio.musicVolume = audio.context.createGain();
    audio.musicVolume.gain.value = audio.music ? audio.music.volume : 1;
    audio.musicVolume.connect(audio.musicDuck);
    if (audio.paused) audio.context.suspend();
    audio.startMusic();
    return true;
  },

  gatefall_audio_play_effect: function (id, volume, rate) {
    var audio = GatefallAudio;
    var effect = audio.effects[id];
    if (!audio.context || !effect || !effect.buffer) return;
    var playing = effect.playing;
    // One more than its voices cuts the oldest, so a burst stays a burst.
    if (playing.length >= effect.voices) playing.shift().stop();
    var source = audio.context.createBufferSource();
    source.buffer = effect.buffer;
    source.playbackRate.value = rate;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.master);
    source.onended = function () {
      var at = playing.indexOf(source);
      if (at >= 0) playing.splice(at, 1);
    };
    playing.push(source);
    source.start();
    audio.played++;
  },

  gatefall_audio_play_music: function (path, volume) {
    var audio = GatefallAudio;
    var name = UTF8ToString(path);
    if (audio.musicVolume) audio.musicVolume.gain.value = volume;
    if (audio.music && audio.music.path === name) {
      audio.music.volume = volume;
      return;
    }
    if (audio.music && audio.music.source) audio.music.source.stop();
    var music = { path: name, volume: volume, buffer: null, source: null };
    audio.music = music;
    audio.decode(name, function (buffer) {
      music.buffer = buffer;
      if (audio.music === music) audio.startMusic();
    });
  },

  gatefall_audio_stop_music: function () {
    var music = GatefallAudio.music;
    if (music && music.source) music.source.stop();
    GatefallAudio.music = null;
  },

  // Lowers the music for `seconds`, then brings it back; a longer duck than the one under way wins.
  gatefall_audio_duck_music: function (seconds) {
    var audio = GatefallAudio;
    if (!audio.context) return;
    var now = audio.context.currentTime;
    var until = now + seconds;
    if (until <= audio.duckUntil) return;
    audio.duckUntil = until;
    var gain = audio.musicDuck.gain;
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    gain.linearRampToValueAtTime(audio.DUCKED_GAIN, now + audio.DUCK_RAMP_SECONDS);
    gain.setValueAtTime(audio.DUCKED_GAIN, until);
    gain.linearRampToValueAtTime(1, until + audio.DUCK_RAMP_SECONDS);
  },

  // Everything sounding holds, and goes on when resumed.
  gatefall_audio_set_paused: function (paused) {
    var audio = GatefallAudio;
    audio.paused = !!paused;
    if (!audio.context) return;
    if (audio.paused) audio.context.suspend();
    else audio.context.resume();
  },

  // The effects stop; the music keeps its place, unheard.
  gatefall_audio_set_muted: function (muted) {
    var audio = GatefallAudio;
    audio.muted = !!muted;
    if (!audio.context) return;
    if (audio.muted) audio.stopEffects();
    audio.master.gain.value = audio.muted ? 0 : audio.MASTER_GAIN;
  }
};

autoAddDeps(LibraryGatefallAudio, '$GatefallAudio');
mergeInto(LibraryManager.library, LibraryGatefallAudio);
