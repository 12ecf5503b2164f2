#!/usr/bin/env python3
"""Prints the registry settings of Tolvan's Wine prefix as a .reg file (UTF-16)."""
import sys

FONT = "WenQuanYi Micro Hei"
REPLACED = ["宋体", "SimSun", "Arial", "Tahoma", "System",
            "MS Shell Dlg", "MS Shell Dlg 2", "微软雅黑", "Microsoft YaHei", "黑体",
            "SimHei", "Courier New", "Times New Roman", "Verdana", "MS Sans Serif"]
# Fixed-pitch faces keep a fixed pitch: the account queries print their tables in "新宋体",
# padded to columns by byte counts of GBK text, which line up only where every Latin character
# is half as wide as a Chinese one. Of the faces installed, the monospaced cut of Zen Hei is
# that (Micro Hei's "Mono" draws Latin characters at 0.6 of a Chinese one); at sizes of an odd
# pixel count the half width rounds up, a pixel per Chinese character.
FIXED_FONT = "WenQuanYi Zen Hei Mono"
FIXED_REPLACED = ["新宋体", "NSimSun"]

lines = ["Windows Registry Editor Version 5.00", "",
         r"[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]"]
lines += ['"%s"="%s"' % (name, FONT) for name in REPLACED]
lines += ['"%s"="%s"' % (name, FIXED_FONT) for name in FIXED_REPLACED]
# A crash ends the program without a debugger dialog; crash tests read the exit code.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\WineDbg]", '"ShowCrashDialog"=dword:00000000']
lines += ["", r"[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]",
          '"Debugger"=-', '"Auto"="0"']
# Without a window manager Wine waits for one on every destroyed top-level window when its
# windows are "managed"; unmanaged windows are destroyed at once.
lines += ["", r"[HKEY_CURRENT_USER\Software\Wine\X11 Driver]", '"Managed"="N"']
text = "\r\n".join(lines) + "\r\n"
sys.stdout.buffer.write(b"\xff\xfe" + text.encode("utf-16-le"))
