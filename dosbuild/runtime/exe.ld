/* A DOS EXE of the small model: code in one segment (CS = the PSP, code from offset 0x100, as
   in a COM image), data, heap and stack in a second 64 KB segment right after the code. The
   header is made here, so objcopy -O binary gives the finished file. No relocations: the
   segments follow from where DOS loads the image. */
OUTPUT_FORMAT("elf32-i386")
ENTRY(_start)
SECTIONS
{
  .header 0xE0 : {
    SHORT(0x5A4D)                                   /* "MZ" */
    SHORT(__file_size % 512)                        /* bytes in the last page */
    SHORT((__file_size + 511) / 512)                /* pages */
    SHORT(0)                                        /* relocations */
    SHORT(2)                                        /* header paragraphs */
    SHORT(__extra_paragraphs)                       /* minimum memory beyond the image */
    SHORT(__extra_paragraphs)                       /* and no more, so children find room */
    SHORT((__data_lma - 0x100) / 16)                /* SS, relative to the image */
    SHORT(__stack_top)                              /* SP */
    SHORT(0)                                        /* checksum */
    SHORT(0x100)                                    /* IP */
    SHORT(0xFFF0)                                   /* CS: the PSP, 16 paragraphs below the image */
    SHORT(0x1C)                                     /* relocation table offset */
    SHORT(0)                                        /* overlay */
    LONG(0)
  }
  .text 0x100 : { KEEP(*(.start)) *(.text .text.*) }
  __data_lma = ALIGN(0x100 + SIZEOF(.text), 16);
  __code_end = 0x100 + SIZEOF(.text);
  .data 0 : AT(__data_lma) {
    *(.rodata .rodata.*)
    . = ALIGN(4);
    __init_array_start = .;
    KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*)))
    KEEP(*(.init_array))
    __init_array_end = .;
    *(.data .data.*)
  }
  __image_data_end = .;
  .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
  __heap_start = ALIGN(4);
  __stack_top = 0xFFFC;
  __file_size = 0x20 + (__data_lma - 0x100) + __image_data_end;
  __extra_paragraphs = ((__data_lma - 0x100) + 0x10000 - (__file_size - 0x20) + 15) / 16;
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.gnu*) *(.ctors) *(.dtors) }
  PROVIDE(__code_room = 0);                         /* what the program keeps free for later */
  ASSERT(__code_end <= 0xFFF0, "the code does not fit in its segment")
  ASSERT(__code_end + __code_room <= 0xFFF0, "the code leaves less room in its segment than its budget")
  ASSERT(__heap_start + 0x1000 <= __stack_top, "no room for heap and stack in the data segment")
}
