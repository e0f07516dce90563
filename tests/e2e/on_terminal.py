#!/usr/bin/python3
"""Runs a command with its standard error on a terminal of its own, as a user's shell would, and
keeps every byte that terminal was sent.

on_terminal.py COLUMNS BYTES_FILE [--stdout-too] [--signal N --when TEXT] -- COMMAND...

The terminal is a new pseudo-terminal COLUMNS wide and 24 rows high. With --stdout-too standard
output goes to it as well, as when nothing is redirected; otherwise standard output and standard
input stay as they were. The command runs in a process group of its own, as a shell's job does;
with --signal, signal N goes to that group once the terminal has received TEXT, and a signal that
dumps core leaves no core file. Everything the terminal received is written to BYTES_FILE once the
command and every process holding the terminal have ended. The exit status is the command's
(128 + N for a command ended by signal N).
"""
import fcntl
import os
import pty
import resource
import struct
import sys
import termios


def option_value(options, name):
    return options[options.index(name) + 1] if name in options else None


def main():
    args = sys.argv[1:]
    separator = args.index("--")
    columns, bytes_file = int(args[0]), args[1]
    options = args[2:separator]
    stdout_too = "--stdout-too" in options
    signal = option_value(options, "--signal")
    when = (option_value(options, "--when") or "").encode()
    command = args[separator + 1:]

    primary, secondary = pty.openpty()
    fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    child = os.fork()
    if child == 0:
        os.setsid()
        if signal:
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        os.close(primary)
        os.dup2(secondary, 2)
        if stdout_too:
            os.dup2(secondary, 1)
        os.close(secondary)
        os.execvp(command[0], command)
    os.close(secondary)

    received = bytearray()
    while True:
        try:
            chunk = os.read(primary, 65536)
        except OSError:  # EIO: the last holder of the terminal has closed it
            break
        if not chunk:
            break
        received += chunk
        if signal and when in received:
            try:
                os.killpg(child, int(signal))
            except ProcessLookupError:  # the group has ended already: the status tells
                pass
            signal = None
    _, status = os.waitpid(child, 0)
    with open(bytes_file, "wb") as out:
        out.write(received)
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))


main()
