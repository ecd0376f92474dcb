"""nginx in front of CLOCK --serve, with the README's configuration: the state
is answered from nginx's cache, and 1,000 viewers through it all have a hold
within a second."""

import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import time

from harness import Session, expect, start_demonstration_clock, time_zone
from serve_client import Client, Server, Viewers, free_port

VIEWERS = 1000
README = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "README.md")


def readme_configuration(cache, listen_port, server_port):
    """The README's nginx block, its cache, its port and the server's set for this test."""
    with open(README) as f:
        block = re.search(r"```nginx\n(.*?)```", f.read(), re.S).group(1)
    for shown, used in (("/var/cache/nginx/clock", cache), ("listen 8080;", "listen 127.0.0.1:%d;"
                                                              % listen_port),
                        ("127.0.0.1:8470", "127.0.0.1:%d" % server_port)):
        expect(shown in block, "the README's nginx block has no %r" % shown)
        block = block.replace(shown, used)
    return block


def start_nginx(nginx, root, server_port):
    port = free_port()
    for name in ("cache", "temp"):
        os.mkdir(os.path.join(root, name))
    temp = os.path.join(root, "temp")
    config = os.path.join(root, "nginx.conf")
    with open(config, "w") as f:
        f.write("""daemon off;
master_process off;
worker_processes 1;
worker_rlimit_nofile 8192;
error_log %(root)s/error.log warn;
pid %(root)s/nginx.pid;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path %(temp)s/body;
    proxy_temp_path %(temp)s/proxy;
    fastcgi_temp_path %(temp)s/fastcgi;
    uwsgi_temp_path %(temp)s/uwsgi;
    scgi_temp_path %(temp)s/scgi;
%(block)s}
""" % {"root": root, "temp": temp,
       "block": readme_configuration(os.path.join(root, "cache"), port, server_port)})
    process = subprocess.Popen([nginx, "-p", root, "-c", config],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    deadline = time.monotonic() + 10
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return process, port
        except OSError:
            expect(process.poll() is None, "nginx ended: %s" % process.stderr.read())
            expect(time.monotonic() < deadline, "nginx did not listen")
            time.sleep(0.05)


def test_nginx_in_front_of_the_server(context):
    nginx = shutil.which("nginx") or shutil.which("nginx", path="/usr/sbin")
    if not nginx:
        print("    SKIP: nginx is not installed")
        return
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, min(hard, 4 * VIEWERS)), hard))
    with time_zone("EST5"), Session() as s:
        start_demonstration_clock(s, context)
        server = Server(context, s.workdir)
        process, port = start_nginx(nginx, s.root, server.port)
        viewers = None
        try:
            front = Client("http://127.0.0.1:%d" % port, server.key)
            # The second request within the second is nginx's own answer.
            first = front.request("/state.json")
            again = front.request("/state.json")
            expect(first[0] == 200 and again[2] == first[2], "the state through nginx")
            expect(again[1]["X-Cache-Status"] == "HIT",
                   "the state again: %s" % again[1]["X-Cache-Status"])

            viewers = Viewers(port, VIEWERS)
            version = server.state()["version"]
            have = viewers.wait_until_all_have("id: %d\n" % version, 10)
            expect(have == VIEWERS, "%d of %d viewers through nginx" % (have, VIEWERS))
            code, answer = front.control("hold")
            expect(code == 200, "the hold through nginx: %d %r" % (code, answer))
            have = viewers.wait_until_all_have("id: %d\n" % answer["version"], 1)
            expect(have == VIEWERS,
                   "%d of %d viewers had the hold within a second" % (have, VIEWERS))
            code, _ = front.control("go", key="")
            expect(code == 401, "a control through nginx without the key gave %d" % code)
        finally:
            if viewers:
                viewers.close()
            process.send_signal(signal.SIGQUIT)
            process.wait(timeout=10)
            process.stderr.close()
            server.stop()
