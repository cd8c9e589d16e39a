#!/usr/bin/env python3
"""The layer check on small trees made for each case: an include down the order passes, one up the
order (or across a tier the wrong way) fails, in the platform, in the game and in the app.
Usage: tools/check_layers_test.py
"""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_layers  # noqa: E402


def tree(files):
    """A source tree in a temporary folder: path -> the file's one include."""
    folder = tempfile.TemporaryDirectory()
    root = pathlib.Path(folder.name)
    for name in ("platform", "Script", "app"):
        (root / name).mkdir()
    for path, include in files.items():
        (root / path).parent.mkdir(parents=True, exist_ok=True)
        (root / path).write_text(f'#pragma once\n#include "{include}"\n' if include else "#pragma once\n")
    return folder


class LayerCheck(unittest.TestCase):
    def faults(self, files):
        with tree(files) as root:
            return check_layers.faults(pathlib.Path(root))

    def test_includes_down_the_order_pass(self):
        self.assertEqual(self.faults({
            "platform/core/a.h": "platform/math/v.h",
            "platform/ui/label.h": "platform/render/text.h",
            "Script/Fish/Fish.h": "Script/Hook/HookController.h",
            "Script/Fish/Modules/M.h": "Script/Fish/Fish.h",
            "Script/GamePlay/G.cpp": "Script/UI/UIManager.h",
            "Script/GameTypes.cpp": "Script/Audio/GameSounds.h",
            "app/main.cpp": "Script/GameTypes.h",
        }), [])

    def test_each_wrong_way_include_is_named(self):
        cases = {
            "platform up": ({"platform/math/v.h": "platform/core/object.h"}, "math may not use core"),
            "platform same tier, later": ({"platform/time/t.h": "platform/audio/s.h"}, "time may not use audio"),
            "platform into the game": ({"platform/core/a.h": "Script/Fish/Fish.h"}, "never includes the game"),
            "game up": ({"Script/Hook/HookFish.cpp": "Script/GamePlay/GameManager.h"}, "Hook may not use GamePlay"),
            "hook into the fish": ({"Script/Hook/HookController.cpp": "Script/Fish/FishManager.h"},
                                   "Hook may not use Fish"),
            "game down a sub-folder up": ({"Script/Fish/Modules/M.cpp": "Script/Progress/CatchLog.h"},
                                          "Fish may not use Progress"),
            "game same tier, later": ({"Script/UI/P.cpp": "Script/Cam/CamFollow.h"}, "UI may not use Cam"),
            "game into a backend": ({"Script/UI/P.cpp": "platform/backend/headless/h.h"}, "platform API only"),
            "game folder without a tier": ({"Script/Weather/W.cpp": "Script/Hook/HookData.h"}, "Weather has no tier"),
            "app past main.cpp": ({"app/game_app.cpp": "Script/GamePlay/GameManager.h"}, "only app/main.cpp"),
        }
        for name, (files, message) in cases.items():
            with self.subTest(name):
                found = self.faults(files)
                self.assertEqual(len(found), 1, found)
                self.assertIn(message, found[0])


if __name__ == "__main__":
    unittest.main()
