#!/usr/bin/python3
"""Runs a command with its standard error on a terminal of its own, as a user's shell would, and
keeps every byte that terminal was sent.

on_terminal.py COLUMNS BYTES_FILE [--stdout-too] -- COMMAND...

The terminal is a new pseudo-terminal COLUMNS wide and 24 rows high. With --stdout-too standard
output goes to it as well, as when nothing is redirected; otherwise standard output and standard
input stay as they were. Everything the terminal received is written to BYTES_FILE once the command
and every process holding the terminal have ended. The exit status is the command's (128 + N for a
command ended by signal N).
"""
import fcntl
import os
import pty
import struct
import sys
import termios


def main():
    args = sys.argv[1:]
    separator = args.index("--")
    columns, bytes_file = int(args[0]), args[1]
    stdout_too = "--stdout-too" in args[2:separator]
    command = args[separator + 1:]

    primary, secondary = pty.openpty()
    fcntl.ioctl(secondary, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    child = os.fork()
    if child == 0:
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
    _, status = os.waitpid(child, 0)
    with open(bytes_file, "wb") as out:
        out.write(received)
    sys.exit(os.waitstatus_to_exitcode(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status))


main()
