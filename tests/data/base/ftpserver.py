#!/usr/bin/python3
"""An FTP server on 127.0.0.1 for the upload tests: plain FTP, explicit TLS (AUTH TLS) or implicit
TLS, one user, serving one folder. It takes a free port, writes it to --port-file once it listens
and runs until its standard input closes or it is terminated.

With --make-cert it writes a self-signed certificate and key (for the given names) and exits."""

import argparse
import os
import sys
import threading

from OpenSSL import crypto


def make_cert(cert_file, names):
    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = names[0].split(":", 1)[1]
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(7 * 24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"subjectAltName", False, ",".join(names).encode()),
    ])
    cert.sign(key, "sha256")
    with open(cert_file, "wb") as f:
        f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
        f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root")
    p.add_argument("--port-file")
    p.add_argument("--mode", choices=["plain", "explicit", "implicit"], default="plain")
    p.add_argument("--cert")
    p.add_argument("--user", default="kelvo")
    p.add_argument("--password", default="geheim")
    # The server refuses to rename a file over an existing one, as some servers do.
    p.add_argument("--no-replace", action="store_true")
    # The server never answers a request for a data connection: an upload waits until it is
    # stopped.
    p.add_argument("--hold", action="store_true")
    p.add_argument("--make-cert", nargs="*")
    args = p.parse_args()

    if args.make_cert is not None:
        make_cert(args.cert, args.make_cert or ["DNS:localhost", "IP:127.0.0.1"])
        return 0

    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
    from pyftpdlib.servers import FTPServer

    class Filesystem(AbstractedFS):
        def rename(self, src, dst):
            if args.no_replace and os.path.exists(dst):
                raise OSError(17, "File exists")
            return super().rename(src, dst)

    if args.mode == "plain":
        class PlainHandler(FTPHandler):
            def ftp_EPSV(self, line):
                if not args.hold:
                    super().ftp_EPSV(line)

            def ftp_PASV(self, line):
                if not args.hold:
                    super().ftp_PASV(line)

        handler = PlainHandler
    else:
        class DataHandler(TLS_DTPHandler):
            def readable(self):
                # A client may start the data connection's handshake before it sends STOR; the
                # plain data handler would take that for a closed connection.
                if self._ssl_accepting:
                    return True
                return super().readable()

        class Handler(TLS_FTPHandler):
            dtp_handler = DataHandler
            certfile = args.cert
            tls_control_required = True
            tls_data_required = True

            @classmethod
            def get_ssl_context(cls):
                # Clients resume the control connection's session on the data connections,
                # which a server context without a session id context refuses.
                context = super().get_ssl_context()
                context.set_session_id(b"kelvo-test")
                return context

            def handle(self):
                if args.mode == "implicit":
                    self.secure_connection(self.ssl_context)
                super().handle()

        handler = Handler

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    handler.authorizer = authorizer
    handler.abstracted_fs = Filesystem
    handler.passive_ports = None
    handler.masquerade_address = None
    handler.timeout = 60

    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    tmp = args.port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(port))
    os.rename(tmp, args.port_file)

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            server.close_all()
            os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(timeout=0.5)
    return 0


if __name__ == "__main__":
    sys.exit(main())
