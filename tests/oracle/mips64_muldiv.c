/* MULT, MULTU, MADD, MADDU, DIV and DIVU as a MIPS64 processor does them, for the multiply and
 * divide primitives of translated code. Freestanding; built with Debian's MIPS cross compiler for
 * MIPS64 release 2 (n64) and run under qemu-mips64el.
 *
 * Operands are sign-extended 32-bit values, as MIPS64 requires. Divisions by zero are left out:
 * MIPS64 leaves their result open.
 *
 * One line per operand pair, hexadecimal 64-bit values separated by spaces:
 *   a b hi0 lo0  MULT(hi lo) MULTU(hi lo) MADD(hi lo) MADDU(hi lo) [DIV(hi lo) DIVU(hi lo)]
 * where MADD and MADDU start from HI = hi0 and LO = lo0.
 */
typedef unsigned long long u64;
typedef long long i64;

static long sys_write(long fd, const void* buf, long n) {
  register long v0 __asm__("$2") = 5001; /* write */
  register long a0 __asm__("$4") = fd;
  register long a1 __asm__("$5") = (long)buf;
  register long a2 __asm__("$6") = n;
  register long a3 __asm__("$7");
  __asm__ volatile("syscall"
                   : "+r"(v0), "=r"(a3)
                   : "r"(a0), "r"(a1), "r"(a2)
                   : "memory", "$1", "$3", "$8", "$9", "$10", "$11", "$12", "$13", "$14", "$15", "$24", "$25", "hi",
                     "lo");
  return v0;
}

static void sys_exit(long code) {
  register long v0 __asm__("$2") = 5058; /* exit */
  register long a0 __asm__("$4") = code;
  __asm__ volatile("syscall" ::"r"(v0), "r"(a0));
  for (;;) {
  }
}

static char out[1 << 16];
static long used;

static void flush(void) {
  long done = 0;
  while (done < used) {
    long n = sys_write(1, out + done, used - done);
    if (n <= 0) sys_exit(1);
    done += n;
  }
  used = 0;
}

static void put_hex(u64 v, char end) {
  static const char digits[] = "0123456789abcdef";
  int i;
  if (used + 17 > (long)sizeof out) flush();
  for (i = 0; i < 16; ++i) out[used++] = digits[(v >> (60 - 4 * i)) & 15];
  out[used++] = end;
}

static u64 sx(u64 v) { return (u64)(i64)(int)(unsigned)v; }

static u64 state = 0x9E3779B97F4A7C15ull;
static u64 next(void) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

/* A 32-bit operand with many edge values. */
static u64 operand(void) {
  static const unsigned edges[] = {0, 1, 2, 3, 7, 0x7FFFFFFF, 0x80000000, 0x80000001, 0xFFFFFFFF, 0xFFFFFFFE,
                                   0xFFFFFFF9, 0x10000, 0xFFFF, 0x40000000, 0xC0000000};
  u64 r = next();
  switch (r & 7) {
    case 0:
      return sx(edges[(r >> 8) % (sizeof edges / sizeof edges[0])]);
    case 1:
      return sx((r >> 8) & 0xFF);
    case 2:
      return sx(0u - (unsigned)((r >> 8) & 0xFF));
    default:
      return sx(r >> 16);
  }
}

#define MUL(op, a, b, hi, lo) \
  __asm__ volatile(op " %2, %3\n\tmfhi %0\n\tmflo %1" : "=r"(hi), "=r"(lo) : "r"(a), "r"(b) : "hi", "lo")
#define MAC(op, a, b, h0, l0, hi, lo)                                               \
  __asm__ volatile("mthi %4\n\tmtlo %5\n\t" op " %2, %3\n\tmfhi %0\n\tmflo %1" \
                   : "=r"(hi), "=r"(lo)                                           \
                   : "r"(a), "r"(b), "r"(h0), "r"(l0)                             \
                   : "hi", "lo")
#define DIVIDE(op, a, b, hi, lo) \
  __asm__ volatile(op " $0, %2, %3\n\tmfhi %0\n\tmflo %1" : "=r"(hi), "=r"(lo) : "r"(a), "r"(b) : "hi", "lo")

void __start(void) {
  int i;
  for (i = 0; i < 30000; ++i) {
    const u64 a = operand(), b = operand(), h0 = operand(), l0 = operand();
    u64 hi, lo;
    put_hex(a, ' ');
    put_hex(b, ' ');
    put_hex(h0, ' ');
    put_hex(l0, ' ');
    MUL("mult", a, b, hi, lo);
    put_hex(hi, ' ');
    put_hex(lo, ' ');
    MUL("multu", a, b, hi, lo);
    put_hex(hi, ' ');
    put_hex(lo, ' ');
    MAC("madd", a, b, h0, l0, hi, lo);
    put_hex(hi, ' ');
    put_hex(lo, ' ');
    MAC("maddu", a, b, h0, l0, hi, lo);
    put_hex(hi, ' ');
    if ((unsigned)b == 0) {
      put_hex(lo, '\n');
      continue;
    }
    put_hex(lo, ' ');
    DIVIDE("div", a, b, hi, lo);
    put_hex(hi, ' ');
    put_hex(lo, ' ');
    DIVIDE("divu", a, b, hi, lo);
    put_hex(hi, ' ');
    put_hex(lo, '\n');
  }
  flush();
  sys_exit(0);
}
