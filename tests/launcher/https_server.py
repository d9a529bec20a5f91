#!/usr/bin/env python3
"""An HTTPS server on a loopback address for the updater's tests, with the certificate the test
made. It prints "PORT <n>" once it listens and logs every request as one line of six tab-separated
fields, each percent-encoded ("-" for a header that was not sent): the server's name, the path,
and the Authorization, Accept, X-GitHub-Api-Version and User-Agent headers.

Paths:
  /bytes?n=N          N bytes (i % 251 for i = 0..N-1)
  /status/CODE        that status with a short body
  /slow?seconds=S     256 KiB at once (past the programs' own output buffers), then one byte every
                      0.1 s for S seconds (default 30); with seconds=held, until the client goes
  /endless            zeros without a length, until the client goes
  /redirect?to=URL    302 to URL (taken as given)
  /chain?n=K          302 to /chain?n=K-1 until 0, then 200 "end of chain"
  /repos/...          the file <root>/releases.json (404 when there is none)
  /files/NAME         the file <root>/files/NAME, sent in pieces of 64 KiB (404 when there is none)
  /stall...?after=N&seconds=S
                      (any path beginning so) N bytes of a longer body (default 1000), then nothing
                      for S seconds (default 20) with the connection held, then the connection closed;
                      with seconds=held, or on a path beginning /stall/held/, nothing until the client
                      goes
  anything else       200 with the path as the body
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--host", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--name", required=True)
    args = parser.parse_args()
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def record(self):
            fields = [args.name, self.path] + [self.headers.get(name) for name in
                                               ("Authorization", "Accept", "X-GitHub-Api-Version", "User-Agent")]
            line = "\t".join("-" if f is None else urllib.parse.quote(f, safe="") for f in fields)
            with log_lock, open(args.log, "a", encoding="utf-8") as log:
                log.write(line + "\n")

        def reply(self, status, body, headers=()):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            for name, value in headers:
                self.send_header(name, value)
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            self.record()
            url = urllib.parse.urlsplit(self.path)
            query = urllib.parse.parse_qs(url.query)
            if url.path == "/bytes":
                n = int(query.get("n", ["0"])[0])
                self.reply(200, (bytes(range(251)) * (n // 251 + 1))[:n])
            elif url.path.startswith("/status/"):
                self.reply(int(url.path[len("/status/"):]), b"status body\n")
            elif url.path == "/slow":
                seconds = query.get("seconds", ["30"])[0]
                held = seconds == "held"
                ticks = 1 << 40 if held else int(float(seconds) * 10)
                self.send_response(200)
                self.send_header("Content-Length", str(262144 + ticks))
                self.end_headers()
                if held:
                    self.close_connection = True
                try:
                    self.wfile.write(b"s" * 262144)
                    self.wfile.flush()
                    for _ in range(ticks):
                        time.sleep(0.1)
                        self.wfile.write(b"s")
                        self.wfile.flush()
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                    pass
            elif url.path == "/endless":
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                try:
                    while True:
                        self.wfile.write(bytes(65536))
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                    pass
            elif url.path == "/redirect":
                self.reply(302, b"moved\n", [("Location", query["to"][0])])
            elif url.path == "/chain":
                n = int(query.get("n", ["0"])[0])
                if n > 0:
                    self.reply(302, b"moved\n", [("Location", "/chain?n=%d" % (n - 1))])
                else:
                    self.reply(200, b"end of chain")
            elif url.path.startswith("/files/"):
                path = os.path.join(args.root, "files", os.path.basename(url.path))
                try:
                    f = open(path, "rb")
                except FileNotFoundError:
                    self.reply(404, b"not found\n")
                    return
                with f:
                    self.send_response(200)
                    self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                    self.end_headers()
                    try:
                        while True:
                            piece = f.read(65536)
                            if not piece:
                                break
                            self.wfile.write(piece)
                    except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                        pass
            elif url.path.startswith("/stall"):
                after = int(query.get("after", ["1000"])[0])
                self.send_response(200)
                self.send_header("Content-Length", str(after + 1))
                self.end_headers()
                self.close_connection = True
                seconds = "held" if url.path.startswith("/stall/held/") else query.get("seconds", ["20"])[0]
                try:
                    self.wfile.write(b"z" * after)
                    self.wfile.flush()
                    if seconds == "held":
                        # The client sends nothing more: the read ends only when it goes.
                        while self.connection.recv(1):
                            pass
                    else:
                        time.sleep(float(seconds))
                except (BrokenPipeError, ConnectionResetError, ssl.SSLError, OSError):
                    pass
            elif url.path.startswith("/repos/"):
                try:
                    with open(os.path.join(args.root, "releases.json"), "rb") as f:
                        body = f.read()
                except FileNotFoundError:
                    self.reply(404, b"{\"message\": \"Not Found\"}")
                    return
                self.reply(200, body, [("Content-Type", "application/json")])
            else:
                self.reply(200, self.path.encode("utf-8", "surrogateescape"))

    server = http.server.ThreadingHTTPServer((args.host, 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
