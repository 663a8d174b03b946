"""SCIA Engineer: the object model of its input, its analysis on workers and the reader of its output."""
