"""What the end-to-end tests, the benchmarks and the scripts share to drive the real program from
outside: a private X server (xserver), the program on it (program), the pictures it shows
(pictures), and the Windows build under Wine (wine)."""
