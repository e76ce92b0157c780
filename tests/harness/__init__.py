"""What the end-to-end tests, the benchmarks and the scripts share to drive the real program from
outside: a private X server (xserver), the program on it (program), the Windows build under Wine
(wine), a session of both with what a failure leaves behind (session), the pictures it shows
(pictures) and what its windows show read from their pixels (readings), the values worked out on
our own (references), pictures spoilt on purpose (corruption), what a screen reader hears
(accessibility), focus contrast (contrast), and the one way they all wait (waiting)."""
