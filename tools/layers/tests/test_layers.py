"""The project's includes and links point only down; the check finds each kind of upward line."""

import os
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import check_layers  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))

# A small tree with one line of every kind, upward or not.
FIXTURE = {
    "platform/include/afxwin.h": "",
    "core/util/Number.h": "",
    "core/util/Number.cpp": '#include "Number.h"\n',
    # Number.h of the core, though the main window has one of that name too.
    "core/login/Login.cpp": '#include "Number.h"\n#include <windows.h>\n#include "Dlg.h"\n',
    "core/CMakeLists.txt": textwrap.dedent("""\
        add_library(core_lib STATIC login/Login.cpp)  # a comment (with parentheses)
        target_include_directories(core_lib PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/util
            ${CMAKE_SOURCE_DIR}/standins/login)
        target_link_libraries(core_lib PUBLIC afx)
        # target_link_libraries(core_lib PUBLIC mainwindow_lib) made a cycle
        """),
    "platform/CMakeLists.txt": "add_library(afx SHARED x.cpp)\n",
    "standins/login/Window.cpp": '#include "../../core/util/Number.h"\n#include "Dlg.h"\n',
    "mainwindow/Dlg.h": '#include "afxwin.h"\n',
    # The program's object named below the program, by code and in a comment only.
    "mainwindow/Dlg.cpp": ('extern CApp theApp;  // read once\n'
                           '// theApp is not read here\n'
                           'CString dir = theApp.m_strAppDir;\n'),
    "program/App.cpp": "CApp theApp;\n",
    "mainwindow/Number.h": "",
    "mainwindow/CMakeLists.txt": textwrap.dedent("""\
        add_library(mainwindow_lib STATIC Dlg.cpp)
        target_link_libraries(mainwindow_lib PUBLIC core_lib afx)
        target_link_libraries(core_lib
            PUBLIC mainwindow_lib)
        """),
    "tests/core/Test.cpp": '#include "Dlg.h"\n',
    "extras/Loose.cpp": "",
}

EXPECTED = [
    "extras/: a top folder without a floor",
    "core/login/Login.cpp:3: includes mainwindow/Dlg.h (floor 6 above 2)",
    "mainwindow/Dlg.cpp:1: refers to theApp, the program's application object (floor 7 above 6)",
    "mainwindow/Dlg.cpp:3: refers to theApp, the program's application object (floor 7 above 6)",
    "standins/login/Window.cpp:2: includes mainwindow/Dlg.h (floor 6 above 4)",
    "core/CMakeLists.txt:2: core_lib includes from standins/login (floor 4 above 2)",
    "mainwindow/CMakeLists.txt:3: core_lib links mainwindow_lib (floor 6 above 2)",
]


class LayersTest(unittest.TestCase):
    def test_the_project_points_only_down(self):
        problems, counts = check_layers.check(ROOT)
        self.assertEqual(problems, [], "\n" + "\n".join(problems))
        # A check that read nothing would pass as well.
        self.assertGreater(counts["includes"], 1000)
        self.assertGreater(counts["links"], 100)
        self.assertGreater(counts["paths"], 20)

    def test_each_kind_of_upward_line_is_found(self):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in FIXTURE.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            problems, _ = check_layers.check(root)
        self.assertEqual(problems, EXPECTED)


if __name__ == "__main__":
    unittest.main()
