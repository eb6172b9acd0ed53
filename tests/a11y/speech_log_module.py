#!/usr/bin/python3
"""A speech-dispatcher output module that speaks nothing aloud: it writes
down every utterance it is asked to say, and how the utterance ended.

speech-dispatcher starts it as `speech_log_module.py CONFIG` and talks to
it over standard input and output (the output-module protocol). CONFIG
holds two settings, one a line:

    LogFile /path/to/log
    CharactersPerSecond 60

Each utterance takes as long as its text at that rate would take to say,
so what the screen reader sends while one is still being said either waits
for it or cuts it off, as with a real voice. The log has one JSON object a
line, in order:

    {"t": 12.5, "event": "speak", "id": 3, "kind": "text", "text": "..."}
    {"t": 13.9, "event": "end", "id": 3}
    {"t": 13.1, "event": "stop", "id": 4, "after": 0.4, "of": 2.1}

"t" is time.monotonic() when the line was written, the same clock in every
process of the machine; "kind" is text, char, key or icon; "end" means the
utterance was said whole, "stop" that it was cut off after "after" of its
"of" seconds.
"""

import html
import json
import re
import sys
import threading
import time

TAG = re.compile(r"<[^>]*>")


class Module:
    def __init__(self, config_path):
        settings = {}
        with open(config_path, encoding="utf-8") as config:
            for line in config:
                key, _, value = line.strip().partition(" ")
                if key and not key.startswith("#"):
                    settings[key] = value.strip()
        self.log = open(settings["LogFile"], "a", encoding="utf-8", buffering=1)
        self.rate = float(settings.get("CharactersPerSecond", "60"))
        self.lock = threading.Lock()  # one writer at a time on stdout and the log
        self.next_id = 0
        self.current = None  # (id, timer, started, duration) of what is being said

    def reply(self, *lines):
        for line in lines:
            sys.stdout.write(line + "\n")
        sys.stdout.flush()

    def write(self, record):
        record["t"] = round(time.monotonic(), 4)
        self.log.write(json.dumps(record, ensure_ascii=False) + "\n")

    def read_block(self):
        """The lines up to the closing dot, with doubled leading dots undone."""
        lines = []
        for line in sys.stdin:
            line = line.rstrip("\n")
            if line == ".":
                break
            lines.append(line[1:] if line.startswith("..") else line)
        return lines

    def speak(self, kind):
        with self.lock:
            self.reply("202 OK RECEIVING MESSAGE")
        lines = self.read_block()
        text = html.unescape(TAG.sub("", "\n".join(lines))).strip()
        with self.lock:
            self.next_id += 1
            ident = self.next_id
            duration = max(len(text), 1) / self.rate
            self.reply("200 OK SPEAKING", "701 BEGIN")
            self.write({"event": "speak", "id": ident, "kind": kind, "text": text})
            timer = threading.Timer(duration, self.finished, args=(ident,))
            self.current = (ident, timer, time.monotonic(), duration)
            timer.start()

    def finished(self, ident):
        with self.lock:
            if self.current is None or self.current[0] != ident:
                return
            self.current = None
            self.write({"event": "end", "id": ident})
            self.reply("702 END")

    def stop(self, event):
        with self.lock:
            if self.current is None:
                return
            ident, timer, started, duration = self.current
            self.current = None
            timer.cancel()
            after = time.monotonic() - started
            self.write({"event": "stop", "id": ident, "after": round(after, 3), "of": round(duration, 3)})
            self.reply(event)

    def settings_block(self, first, last):
        with self.lock:
            self.reply(first)
        self.read_block()
        with self.lock:
            self.reply(last)

    def run(self):
        for line in sys.stdin:
            command = line.strip()
            if command == "INIT":
                self.reply("299-speech log ready", "299 OK LOADED SUCCESSFULLY")
            elif command == "AUDIO":
                self.settings_block("207 OK RECEIVING AUDIO SETTINGS", "203 OK AUDIO INITIALIZED")
            elif command == "SET":
                self.settings_block("203 OK RECEIVING SETTINGS", "203 OK SETTINGS RECEIVED")
            elif command == "LOGLEVEL":
                self.settings_block("207 OK RECEIVING LOGLEVEL SETTINGS", "203 OK LOGLEVEL SET")
            elif command.startswith("DEBUG"):
                with self.lock:
                    self.reply("200 OK DEBUGGING " + command[6:].split(" ")[0])
            elif command == "LIST VOICES":
                with self.lock:
                    self.reply("200-log\ten\tnone", "200 OK VOICE LIST SENT")
            elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
                self.speak({"SPEAK": "text", "CHAR": "char", "KEY": "key", "SOUND_ICON": "icon"}[command])
            elif command == "STOP":
                self.stop("703 STOP")
            elif command == "PAUSE":
                self.stop("704 PAUSE")
            elif command == "QUIT":
                self.stop("703 STOP")
                with self.lock:
                    self.reply("210 OK QUIT")
                return
            else:
                with self.lock:
                    self.reply("300 ERR UNKNOWN COMMAND")


if __name__ == "__main__":
    Module(sys.argv[1]).run()
