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
    # Paths and links given through variables, loops, ".." and generator expressions.
    "marketdata/CMakeLists.txt": textwrap.dedent("""\
        set(MD_GROUPS quotes ../mainwindow)
        set(MD_INCLUDES)
        foreach(group ${MD_GROUPS})
            list(APPEND MD_INCLUDES ${CMAKE_CURRENT_SOURCE_DIR}/${group})
        endforeach()
        add_library(md_lib STATIC x.cpp)
        target_include_directories(md_lib PUBLIC ${MD_INCLUDES} ${CMAKE_CURRENT_BINARY_DIR}/gen)
        target_include_directories(md_lib PUBLIC ${NOTHING_SETS_THIS}/quotes)
        target_include_directories(md_lib PRIVATE ../core/util ../../elsewhere)
        set(MD_UP mainwindow_lib)
        target_link_libraries(md_lib PUBLIC ${MD_UP} $<$<CONFIG:Debug>:mainwindow_lib> core_lib)
        target_link_libraries(md_lib PUBLIC ${NOR_THIS})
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
    "marketdata/CMakeLists.txt:7: md_lib includes from mainwindow (floor 6 above 3)",
    "marketdata/CMakeLists.txt:8: cannot resolve the include path ${NOTHING_SETS_THIS}/quotes of md_lib "
    "(a variable nothing here sets, or a generator expression)",
    "marketdata/CMakeLists.txt:9: the include path ../../elsewhere of md_lib lies outside the tree",
    "marketdata/CMakeLists.txt:11: md_lib links mainwindow_lib (floor 6 above 3)",
    "marketdata/CMakeLists.txt:11: md_lib links mainwindow_lib (floor 6 above 3)",
    "marketdata/CMakeLists.txt:12: cannot resolve the link item ${NOR_THIS} of md_lib",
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


# Lines of a handler and whether the check must refuse them.
CAST_LINES = [
    ("const Book* book = reinterpret_cast<const Book*>(lParam);", True),
    ("Apply(*reinterpret_cast<const std::map<CString, Row>*>(wParam));", True),
    ("CString* text = (CString*)wParam;", True),
    ("delete reinterpret_cast<Report*>(message.lParam);", True),
    ("const Book* book = BookMessage::Read(wParam, lParam);", False),
    ("delete reinterpret_cast<Cells*>(item->lParam);", False),      # an item's own data
    ("::SendMessage(w, M, 0, reinterpret_cast<LPARAM>(&book));", False),
    ("// reinterpret_cast<const Book*>(lParam) was the old way", False),
]


class ParameterCastTest(unittest.TestCase):
    def problems_for(self, rel, line):
        with tempfile.TemporaryDirectory() as root:
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path))
            with open(path, "w", encoding="utf-8") as f:
                f.write(line + "\n")
            problems, _ = check_layers.check(root)
        return problems

    def test_a_parameter_cast_to_a_record_pointer_is_refused_outside_the_class_layer(self):
        for line, refused in CAST_LINES:
            with self.subTest(line=line):
                self.assertEqual(bool(self.problems_for("trading/x/Dlg.cpp", line)), refused)
        self.assertEqual(self.problems_for("platform/mfc/include/RecordMessage.h", CAST_LINES[0][0]), [])


if __name__ == "__main__":
    unittest.main()
