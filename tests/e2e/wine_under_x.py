# A Windows test program under Wine on an X server and window manager of its own, for the cases
# that need real windows (Wine makes none without a display); ends with the program's status.
#   wine_under_x.py PROGRAM.exe [ARGUMENTS...]
# The prefix is a copy of the end-to-end suite's template; the program's DLLs must be beside it
# or linked in.

import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wine  # noqa: E402
from xsession import XSession, make_workdir  # noqa: E402


def main(arguments):
    if not arguments:
        print("usage: wine_under_x.py PROGRAM.exe [ARGUMENTS...]", file=sys.stderr)
        return 2
    work = make_workdir("vsk-wine-under-x.")
    cwd = os.path.join(work, "cwd")
    os.makedirs(cwd)
    session = XSession(work, **wine.SESSION_OPTIONS)
    program = wine.WineProgram(os.path.abspath(arguments[0]), session, cwd, work, os.path.join(work, "program.log"))
    program.arguments = arguments[1:]
    try:
        session.start()
        program.start()
        # Bounded by the program itself: it ends once its cases are done (CTest bounds a hang).
        program.process.wait()
        program.running()
        sys.stdout.write(program.log_text())
        fault = program.fault()
        if fault:
            print(f"wine_under_x.py: {fault}", file=sys.stderr)
            return 1
        return program.status
    finally:
        program.stop()
        session.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
